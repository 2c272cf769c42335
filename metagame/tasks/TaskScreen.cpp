#include "metagame/tasks/TaskScreen.h"

#include "engine/ui/Text.h"

void TaskScreen::SetScreenName() {
  if (engine::Text* title = screenNameText.get()) title->SetText(screenName);
  BaseScreen::SetScreenName();
}
