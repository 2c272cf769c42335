/*
 * Produces the free-coins offer in two steps. BuildOffer lays out the full-screen object tree and
 * returns the pieces an owner needs, with the close and watch buttons unbound; Build then binds
 * those two to the HUD and stores the root and the amount label in it. Because of this split,
 * another owner can take the same look and add its own listeners. The tree is returned inactive,
 * so it has to be activated to be seen.
 */
#include "app/scenes/hud/FreeCoinsBuilder.h"

#include "app/scenes/ui/Palette.h"
#include "app/scenes/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/hud/UIGamePlay.h"

using engine::GameObject;

FreeCoinsBuilder::Offer FreeCoinsBuilder::BuildOffer(const UiKit& kit, GameObject* parent) {
  Offer out;
  GameObject* offer = kit.Stretched(parent, "Reward");
  engine::Image* shade = UiKit::Picture(offer, "", Palette::kDim, true);
  // Pressing the offer anywhere but its watch button closes it; no press animation on a full screen.
  auto* close = offer->AddComponent<AnimatedButton>();
  close->minSize = close->maxSize = 1;
  GameObject* card = kit.Panel(offer, {0, 40}, {800, 700});
  kit.Label(card, "Title", UiKit::kTop, {0, -120}, {740, 110}, 68, "FREE COINS", true, Palette::kAccent);
  UiKit::Picture(kit.Node(card, "Coin", UiKit::kCentre, {-140, 40}, {140, 140}), "Hud Coin");
  out.amount = kit.Label(card, "Amount", UiKit::kCentre, {100, 40}, {300, 140}, 90, "x100", true);
  out.amount->SetAlignment(engine::Text::Alignment::MiddleLeft);
  out.watch =
      kit.Button(card, "WatchButton", UiKit::kBottom, {0, 150}, {480, 140}, "Hud Green", "WATCH AD", 54);
  kit.AdBadge(out.watch->gameObject());
  // Pressing beside the card closes the offer too, but nothing on screen says so.
  out.close =
      kit.Button(card, "CloseButton", UiKit::kTopRight, {-70, -70}, {110, 110}, "Hud Dark", "\u2715", 56);
  UiKit::MakePopup(offer, shade);
  offer->SetActive(false);
  out.root = offer;
  return out;
}

GameObject* FreeCoinsBuilder::Build(const UiKit& kit, GameObject* parent, UIGamePlay* hud) {
  Offer offer = BuildOffer(kit, parent);
  // The listeners capture this Ref instead of the raw pointer and look it up at each press, so a
  // press does nothing once get() returns null.
  engine::Ref<UIGamePlay> self = hud->ref<UIGamePlay>();
  offer.close->onClick().AddListener([self] {
    if (UIGamePlay* h = self.get()) h->CloseReward();
  });
  offer.watch->onClick().AddListener([self] {
    if (UIGamePlay* h = self.get()) h->WatchAdEarnCoin();
  });
  hud->reward = offer.root->ref();
  hud->rewardName = offer.amount->ref<engine::Text>();
  return offer.root;
}
