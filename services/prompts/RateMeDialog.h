#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "foundation/helpers/Singleton.h"
#include "sdk/bridge/NativeMessageReceiver.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AnimatedButton;
class Popup;

// The rating prompt, a persistent manager of the start-up scene. ShowRateDialog requests the
// platform's in-app review the first time and shows the game's own dialog later, at most once every
// three days, never again once the player rated from the dialog or declined for good; its whole state
// is three preference keys (written through, not saved). RateMeInStore opens the store page (the
// settings popup's rate button). The first instance is Instance() and survives scene loads; a later
// copy destroys its object. Main thread only.
class RateMeDialog : public Singleton<RateMeDialog>, public sdk::NativeMessageReceiver {
  ENGINE_COMPONENT(RateMeDialog)

 public:
  static constexpr const char* IS_NEVER_SHOW_RATE = "RATE_ME_NEVER_SHOW";
  static constexpr const char* IS_SHOWED_NATIVE_RATE = "IS_SHOWED_NATIVE_RATE";
  static constexpr const char* LAST_TIME_SHOW_RATE = "LAST_TIME_SHOW_RATE";
  static constexpr int64_t ratePeriod = 259200;  // seconds: three days
  static constexpr const char* kReviewClass = "com.ostrev.utils.appreview.OstrevInappReview";
  static constexpr const char* kReviewMethod = "RequestStoreReview";
  static constexpr const char* kReviewCallback = "OnAndroidRatingDialogCallback";

  // --- set in the scene
  engine::Ref<engine::GameObject> goContainer;  // the game's own dialog
  engine::Ref<Popup> popup;                     // closes the dialog
  engine::Ref<AnimatedButton> btnRate;
  engine::Ref<AnimatedButton> btnNotNow;
  engine::Ref<AnimatedButton> btnNever;
  engine::Ref<engine::Text> txtContent;

  // The prompt: nothing when declined for good, or when the last prompt was 259,200 s ago or less
  // (a clock set back too); else the platform review the first time, the own dialog after that, and
  // the time of this prompt stored. A stored time that is unreadable or out of range counts as none.
  void ShowRateDialog();
  // Reports "rate_me_click" and opens "market://details?id=" + the package identifier, whatever the
  // prompt's state (the desktop logs such a link and launches nothing).
  void RateMeInStore();
  // Closes the own dialog through its popup (hides goContainer when there is none).
  void CloseRateDialog();
  // The platform review's answer: logs one line; userAction is not read.
  void OnAndroidRatingDialogCallback(const std::string& userAction);

  // The bridge's messages: OnAndroidRatingDialogCallback by name.
  void OnNativeMessage(const std::string& methodName, const std::string& argument) override;

  // The question the dialog asks, with the product's name.
  static std::string Question();

 protected:
  // The surviving instance writes the question and binds the three buttons.
  void Initial() override;

 private:
  void Never();
  void Rate();
};
