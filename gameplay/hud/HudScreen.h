#pragma once

// A meta-game screen the HUD opens, as the HUD sees it: the screen implements it and the scene's
// builder hands it to the HUD beside the screen's object (UIGamePlay::screens). The HUD shows the
// object and turns swipes off; these are the screen's own steps around that. Held weakly, it lives
// and dies with the scene. Main thread only.
class HudScreen {
 public:
  virtual ~HudScreen() = default;

  // Before the HUD shows the screen, while it is still hidden; nothing by default.
  virtual void BeforeShow() {}
  // The screen's opening refresh, just after the HUD has shown it; nothing by default.
  virtual void Shown() {}
  // The HUD's timed refresh, whether the screen is open or not; nothing by default.
  virtual void Refresh() {}
  // True once for each request the screen raised to be opened; the HUD opens it on its next frame.
  virtual bool TakeOpenRequest() { return false; }
};
