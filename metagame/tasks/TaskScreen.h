#pragma once
#include "metagame/screens/BaseScreen.h"

// The daily tasks screen. So far only its title and its back button, which refreshes the task dot
// before the lobby shows again (BaseScreen::Back). Main thread only.
class TaskScreen : public BaseScreen {
  ENGINE_COMPONENT(TaskScreen)

 public:
  // Writes screenName into screenNameText, then runs the base hook.
  void SetScreenName() override;
};
