#pragma once

struct SDL_Renderer;

namespace engine {

class Engine;

// Where the Renderer draws a frame: a window, or an offscreen surface. The target owns its SDL
// renderer, which must stay the same for the target's life and outlive the Renderer drawing into it.
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  // In the render phase of every frame: the SDL renderer to draw this frame with, or null to skip it.
  virtual SDL_Renderer* BeginDraw(Engine& engine) = 0;
  // After BeginDraw accepted a frame: whether that frame, if equal to the last one drawn, may be left
  // undrawn (the target still shows the last one). False by default: every accepted frame is drawn.
  virtual bool MaySkipUnchangedFrame(Engine&) { return false; }
  // Right after a frame that BeginDraw accepted has been drawn: show it or save it. Not called for a
  // frame left undrawn.
  virtual void EndDraw(Engine& engine) = 0;
};

}  // namespace engine
