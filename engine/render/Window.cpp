/*
 * Owns the SDL window and renderer and links them to the engine. In a frame, BeginFrame empties
 * SDL's event queue through Handle, which queues input and passes on quit and pause; BeginDraw
 * then lends out the renderer and EndDraw presents the picture. Handle and EndDraw share
 * redrawDue_ and lastDrawUs_ with MaySkipUnchangedFrame, which decides whether an unchanged frame
 * can go undrawn. Held keys and the pointer are tracked so that losing the focus can end them.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// The Input name of a key, or empty for keys the game does not use.
std::string KeyName(SDL_Keycode key) {
  // SDL's codes for letters and digits run in sequence, so the offset from the first gives the
  // character.
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
  switch (key) {
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    case SDLK_SPACE:
      return "space";
    case SDLK_ESCAPE:
      return "escape";
    case SDLK_RETURN:
      return "return";
    default:
      return "";
  }
}

}  // namespace

// clock_ must be declared ahead of pacer_: members initialise in declaration order, and the second
// use moves the source away.
Window::Window(MonotonicClock::Source clock)
    : clock_(clock), pacer_(std::move(clock), &FramePacer::SleepFor) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Window: cannot start SDL video: ") + SDL_GetError());
    return;
  }
  // Set only after a successful start, so the destructor shuts down just what was started, even if
  // the window or renderer then fails.
  videoReady_ = true;
  window_ = SDL_CreateWindow(Application::productName().c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    Log::Warning(std::string("Window: no accelerated renderer (") + SDL_GetError() +
                 "), drawing in software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) Log::Error(std::string("Window: cannot make a renderer: ") + SDL_GetError());
  UpdatePacing();
}

// Tells the pacer the display's refresh rate and whether presenting waits for it. Vsync is read
// back from the renderer because the software fallback does not ask for it. A rate of 0 stands for
// one that could not be read.
void Window::UpdatePacing() {
  if (!window_ || !renderer_) return;
  SDL_RendererInfo info{};
  bool vsync = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  int rate = display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  pacer_.SetDisplay(rate, vsync);
}

// The renderer goes before the window it draws to, and both before the video subsystem.
Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string Window::videoDriver() const {
  const char* driver = videoReady_ ? SDL_GetCurrentVideoDriver() : nullptr;
  return driver ? driver : "";
}

// SDL's offscreen and dummy drivers show nothing on a screen.
bool Window::drawsNowhere() const {
  const std::string driver = videoDriver();
  return driver == "offscreen" || driver == "dummy";
}

// Converts a mouse position to the game's screen coordinates, with y counted up from the bottom.
// If the output has two pixels per window point, x = 100 first becomes px = 200; then the centring
// offset is taken off and the scale divided out. The max guards against a window size of zero.
Vec2 Window::WindowToDevice(float x, float y) const {
  int ww = kWidth, wh = kHeight, ow = kWidth, oh = kHeight;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // Window points to output pixels (they differ on a high-density display), then undo the fit that
  // the Renderer applies: uniform scale, centred.
  float px = x * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1));
  float py = y * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1));
  // The smaller ratio makes the whole screen fit, and the rest becomes equal margins; a point in a
  // margin maps outside the screen range.
  float scale = std::min(ow / Camera::kScreenWidth, oh / Camera::kScreenHeight);
  float offsetX = (ow - Camera::kScreenWidth * scale) / 2, offsetY = (oh - Camera::kScreenHeight * scale) / 2;
  return {(px - offsetX) / scale, Camera::kScreenHeight - (py - offsetY) / scale};
}

void Window::BeginFrame(Engine& engine) {
  if (!videoReady_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(engine, event);
}

// Without a current Input, mouse and key events are dropped, while quit and window events still
// work.
void Window::Handle(Engine& engine, const SDL_Event& event) {
  Input* input = Input::Current();
  switch (event.type) {
    case SDL_QUIT:
      engine.Quit();
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (!input) return;
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      Vec2 at = WindowToDevice(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (event.button.button == SDL_BUTTON_LEFT) {
        input->QueuePointer(0, down ? PointerAction::Down : PointerAction::Up, at);
        // Remembered, with the position, for the Cancel sent when the focus is lost.
        pointerDown_ = down;
        lastPointer_ = at;
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        // Button 1 is the right one and 2 the middle one; the left button goes through pointer 0
        // instead.
        input->QueueMouseButton(1, down, at);
      } else if (event.button.button == SDL_BUTTON_MIDDLE) {
        input->QueueMouseButton(2, down, at);
      }
      return;
    }
    case SDL_MOUSEMOTION:
      if (!input) return;
      lastPointer_ = WindowToDevice(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      input->QueuePointer(0, PointerAction::Move, lastPointer_);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat would otherwise queue a second press for a key that is still down.
      if (!input || event.key.repeat) return;
      std::string name = KeyName(event.key.keysym.sym);
      if (name.empty()) return;
      bool down = event.type == SDL_KEYDOWN;
      input->QueueKey(name, down);
      if (down)
        heldKeys_.insert(name);
      else
        heldKeys_.erase(name);
      return;
    }
    case SDL_WINDOWEVENT:
      // Any window event may have uncovered or changed the picture, so the next frame must be
      // drawn.
      redrawDue_ = true;
      if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) UpdatePacing();
      // A phone pauses the game when it leaves the screen; the window does on minimise or focus loss.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
        engine.SetApplicationPaused(true);
      else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
               event.window.event == SDL_WINDOWEVENT_RESTORED)
        engine.SetApplicationPaused(false);
      // Releases happen outside the window once it has lost the focus; end what is held now.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && input) {
        // A focus event carries no mouse position, so the last known one is used.
        if (pointerDown_) input->QueuePointer(0, PointerAction::Cancel, lastPointer_);
        pointerDown_ = false;
        for (const std::string& key : heldKeys_) input->QueueKey(key, false);
        // Cleared so that a second focus loss does not release the same keys again.
        heldKeys_.clear();
      }
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // After a reset the renderer's earlier contents cannot be relied on.
      redrawDue_ = true;
      return;
    default:
      return;
  }
}

// Null when the constructor could not make a renderer.
SDL_Renderer* Window::BeginDraw(Engine&) { return renderer_; }

// Even a still picture is presented again once kRedrawUs has passed since the last one.
bool Window::MaySkipUnchangedFrame(Engine&) { return !redrawDue_ && clock_() - lastDrawUs_ < kRedrawUs; }

void Window::EndDraw(Engine&) {
  SDL_RenderPresent(renderer_);
  redrawDue_ = false;
  // Read after the present, which may block for vsync, so the interval counts from when it
  // returned.
  lastDrawUs_ = clock_();
}

}  // namespace engine
