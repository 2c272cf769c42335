/*
 * Moves the highlight by resetting the image of curBtn and marking the new button, so curBtn must
 * name the tab highlighted last. Clicks arrive through select, which adds the sound; SetIndex
 * skips it.
 */
#include "metagame/store/GroupSelectButton.h"

#include "engine/ui/Image.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/widgets/AnimatedButton.h"

void GroupSelectButton::Awake() {
  curBtn = buttons[0];
  engine::Ref<GroupSelectButton> self = ref<GroupSelectButton>();
  for (int i = 0; i < kButtons; ++i)
    if (AnimatedButton* b = buttons[i].get())
      b->onClick().AddListener([self, i] {
        if (GroupSelectButton* group = self.get()) group->select(i);
      });
}

void GroupSelectButton::select(int i) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneHit(SoundFX::ButtonClick);
  Highlight(i);
}

void GroupSelectButton::SetIndex() { Highlight(kButtons - 1); }

void GroupSelectButton::Highlight(int i) {
  // An index outside 0 to 4 leaves the highlight where it is.
  if (i < 0 || i >= kButtons) return;
  // Reset comes first, so choosing the current tab again still ends with the Select image.
  if (AnimatedButton* current = curBtn.get())
    if (engine::Image* image = current->image()) image->SetSprite(normal);
  if (AnimatedButton* next = buttons[i].get())
    if (engine::Image* image = next->image()) image->SetSprite(Select);
  curBtn = buttons[i];
}
