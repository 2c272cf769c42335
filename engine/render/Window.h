#pragma once
#include <set>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/math/Vec2.h"
#include "engine/render/FramePacer.h"
#include "engine/render/RenderTarget.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// The desktop window: 540 x 960, titled with the product name, showing the 1080 x 1920 device screen
// scaled to fit. Drawing uses an accelerated renderer with vertical sync, else the software one.
// As a module its BeginFrame pumps the window's events: closing it asks the engine to quit; the left
// mouse button and the mouse's motion go to Input::Current() as finger 0, the right and middle buttons
// as mouse buttons, keys by their Input names, all in device pixels (origin bottom left, y up); losing
// the focus cancels a held pointer and releases held keys. With no Input the events are dropped.
// Register it with engine.AddModule before the Input module, so that the events of a frame are queued
// before Input takes its snapshot. The program's loop calls WaitForNextFrame after each frame, which
// keeps it to the display's rate or 60 frames a second where presents do not wait for the display
// (FramePacer). A frame equal to the one on screen is not drawn again (see Renderer), except after
// a window event (exposed, resized, focus, ...) or when kRedrawUs have passed since the last one was
// shown. Main thread only; one window at a time.
class Window : public RenderTarget, public EngineModule {
 public:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  // Longest time an unchanged frame stays on screen without being drawn again.
  static constexpr int64_t kRedrawUs = 1000000;

  // Measures frames and redraw times on clock.
  explicit Window(MonotonicClock::Source clock = MonotonicClock::System());
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() override;

  // False when no window could be opened (no display); the fault is logged and nothing is drawn.
  bool ok() const { return renderer_ != nullptr; }
  // SDL's video driver ("x11", "wayland", ...), or empty when video did not start.
  std::string videoDriver() const;
  // Whether the driver shows nothing on any screen (SDL's "offscreen" and "dummy" drivers, which SDL
  // may pick by itself where there is no display): the window is open but nobody can see it.
  bool drawsNowhere() const;

  // A point in window coordinates as device-screen pixels.
  Vec2 WindowToDevice(float x, float y) const;

  void BeginFrame(Engine& engine) override;
  SDL_Renderer* BeginDraw(Engine& engine) override;
  bool MaySkipUnchangedFrame(Engine& engine) override;
  void EndDraw(Engine& engine) override;

  // After a frame: sleeps out the rest of it when the display does not pace the loop.
  void WaitForNextFrame() { pacer_.EndFrame(); }

 private:
  void Handle(Engine& engine, const SDL_Event& event);
  // Tells the pacer the rate of the display the window is on and whether presents wait for it.
  void UpdatePacing();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoReady_ = false;
  bool pointerDown_ = false;
  Vec2 lastPointer_;
  std::set<std::string> heldKeys_;
  MonotonicClock::Source clock_;
  bool redrawDue_ = true;  // a window event may have spoilt what is shown
  int64_t lastDrawUs_ = 0;
  FramePacer pacer_;
};

}  // namespace engine
