/*
 * Links the popup's widgets to the stored audio settings in both directions: Setup copies the
 * settings into the switches, and the switch handlers write changes back. Awake binds the handlers
 * once, while BeforeShow repeats Setup for every showing. Close undoes the showing and turns
 * swipes back on through a shared static flag.
 */
#include "metagame/settings/Setting.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/input/SwipeDetector.h"
#include "services/prompts/RateMeDialog.h"

void Setting::Awake() {
  // The click listeners hold a reference and check it, as a click may come after the popup is
  // gone.
  engine::Ref<Setting> self = ref<Setting>();
  if (AnimatedButton* rate = rateOnApp.get())
    rate->onClick().AddListener([self] {
      if (Setting* s = self.get()) s->RateOnApp();
    });
  if (engine::Button* outside = outsideTouchBtn.get())
    outside->onClick().AddListener([self] {
      if (Setting* s = self.get()) s->Close();
    });
  // The switch handlers are static and use no popup state, so they need no such reference.
  if (engine::Toggle* t = musicTog.get()) t->onValueChanged().AddListener(&Setting::OnMusic);
  if (engine::Toggle* t = sfxTog.get()) t->onValueChanged().AddListener(&Setting::OnSfx);
  if (engine::Toggle* t = vibrationTog.get()) t->onValueChanged().AddListener(&Setting::OnVibration);
}

void Setting::Setup() {
  // On the first opening the handlers are not bound yet, so setting the switches does not run
  // them.
  if (engine::Toggle* t = musicTog.get()) t->SetIsOn(AudioManager::IsSettingMusicOn());
  if (engine::Toggle* t = sfxTog.get()) t->SetIsOn(AudioManager::IsSettingSfxOn());
  if (engine::Toggle* t = vibrationTog.get()) t->SetIsOn(AudioManager::IsSettingVibrateOn());
}

void Setting::OnMusic(bool value) {
  // Stored before the instance check, so the choice is kept even when there is no audio manager to
  // play or stop the music.
  AudioManager::SetSettingMusicOn(value);
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  if (value)
    audio->PlayMusicBackground(0);
  else
    audio->StopBgMusic();
}

void Setting::OnSfx(bool value) { AudioManager::SetSettingSfxOn(value); }

void Setting::OnVibration(bool value) { AudioManager::SetSettingVibrateOn(value); }

void Setting::RateOnApp() {
  if (RateMeDialog* rating = RateMeDialog::Instance()) rating->RateMeInStore();
}

void Setting::BeforeShow() { Setup(); }

void Setting::Close() {
  if (engine::GameObject* backdrop = BG.get()) backdrop->SetActive(false);
  gameObject()->SetActive(false);
  OstrevStudio::Scripts::SwipeDetector::isSwipe = true;
}
