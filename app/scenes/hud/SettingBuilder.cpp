/*
 * Builds the settings popup around a Setting component: three switch rows made by SwitchRow, a
 * rate button, a close button and a touch area behind the card. Only the close button is bound
 * here; the toggles, the rate button and the touch area are stored in Setting's fields. The
 * backdrop comes from the caller and stays outside this tree.
 */
#include "app/scenes/hud/SettingBuilder.h"

#include <string>

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/widgets/AnimatedButton.h"
#include "metagame/settings/Setting.h"
#include "metagame/settings/SwitchToggle.h"

namespace {

using engine::GameObject;

constexpr engine::Vec2 kTrackSize{200, 96};
constexpr engine::Vec2 kKnobSize{80, 80};
// The track reaches from -100 to 100. A handle 80 wide centred at -52 starts at -92, which leaves
// 8 at the end, the same as the margin above and below it ((96 - 80) / 2). Change the three
// constants together to keep that margin even.
constexpr float kKnobOffX = -52;  // the handle's off position; on is its mirror

// One settings row: its caption on the left, the switch on the right. The switch is a toggle whose
// track image is the handle's parent, as the switch look expects.
engine::Toggle* SwitchRow(const UiKit& kit, GameObject* card, const std::string& name, const std::string& caption,
                          float y) {
  engine::Text* label = kit.Label(card, name + "Label", UiKit::kCentre, {-150, y}, {440, 110}, 56, caption, true);
  label->SetAlignment(engine::Text::Alignment::MiddleLeft);
  GameObject* track = kit.Node(card, name + "Toggle", UiKit::kCentre, {250, y}, kTrackSize);
  UiKit::Picture(track, "Hud Switch", Palette::kSwitchOff, true);
  auto* toggle = track->AddComponent<engine::Toggle>();
  GameObject* knob = kit.Node(track, "Handle", UiKit::kCentre, {kKnobOffX, 0}, kKnobSize);
  UiKit::Picture(knob, "Hud Spot", Palette::kKnobOff);
  auto* look = track->AddComponent<SwitchToggle>();
  look->uiHandleRectTransform = UiKit::RectOf(knob)->ref<engine::RectTransform>();
  // Only the two "on" colours are handed over; the "off" colours are the ones the track and handle
  // pictures were created with above.
  look->backgroundActiveColor = Palette::kSwitchOn;
  look->handleActiveColor = Palette::kKnobOn;
  return toggle;
}

}  // namespace

GameObject* SettingBuilder::Build(const UiKit& kit, GameObject* parent, GameObject* backdrop) {
  GameObject* root = kit.Stretched(parent, "Setting");
  auto* setting = root->AddComponent<Setting>();
  // backdrop must not be null, as ref() is called on it without a test.
  setting->BG = backdrop->ref();

  // Under the card, so that only a tap around it closes the popup.
  GameObject* outside = kit.Stretched(root, "OutsideTouch");
  UiKit::Picture(outside, "", Palette::kInvisible, true);
  setting->outsideTouchBtn = outside->AddComponent<engine::Button>()->ref<engine::Button>();

  GameObject* card = kit.Panel(root, {0, 40}, {860, 1060});
  kit.Label(card, "Title", UiKit::kTop, {0, -120}, {800, 120}, 72, "SETTINGS", true, Palette::kAccent);
  // The rows step down by 150 (250, 100, -50), and captions 110 high leave 40 between them. A
  // fourth row at -200 would run into the rate button at -225.
  setting->musicTog = SwitchRow(kit, card, "Music", "MUSIC", 250)->ref<engine::Toggle>();
  setting->sfxTog = SwitchRow(kit, card, "Sfx", "SOUND", 100)->ref<engine::Toggle>();
  setting->vibrationTog = SwitchRow(kit, card, "Vibration", "VIBRATION", -50)->ref<engine::Toggle>();
  setting->rateOnApp =
      kit.Button(card, "RateButton", UiKit::kCentre, {0, -225}, {560, 130}, "Hud Green", "RATE US", 56)
          ->ref<AnimatedButton>();
  AnimatedButton* close =
      kit.Button(card, "CloseButton", UiKit::kBottom, {0, 130}, {380, 130}, "Hud Yellow", "CLOSE", 56);
  engine::Ref<Setting> self = setting->ref<Setting>();
  close->onClick().AddListener([self] {
    if (Setting* s = self.get()) s->Close();
  });
  root->SetActive(false);
  return root;
}
