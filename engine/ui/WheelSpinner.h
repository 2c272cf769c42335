#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class GameObject;
class Random;

// A prize wheel on a UI element: pieces drawn as equal slices clockwise from the top, each with its
// colour, picture and label; a spin draws a piece by weight and turns the wheel clockwise, easing to a
// stop with the drawn piece under the pointer at the top; then the end-of-spin action receives it.
// Weights only change the draw, never a slice's size. The views are children it makes itself (Build).
// Main thread only.
class WheelSpinner : public Component {
  ENGINE_COMPONENT(WheelSpinner)

 public:
  struct Piece {
    std::string icon;   // sprite of its picture (none when empty)
    std::string label;  // the text shown on it and what the end-of-spin action reads
    int amount = 0;
    float weight = 1;   // chance relative to the others; 0 or less: never drawn
    Color color = Color::White();
  };
  using SpinEnd = std::function<void(const Piece&)>;

  // --- set in the scene, before the wheel first wakes (or call Build again)
  std::vector<Piece> pieces;
  std::string discSprite;  // a round sprite the slices are cut from; empty fills the rect
  float spinSeconds = 4;   // game time of one spin
  int fullTurns = 5;       // whole turns before the stop
  Ease ease = Ease::OutQuart;
  float iconSize = 120;    // canvas units
  int labelSize = 40;
  Random* random = nullptr;  // the draw; null draws from Random::Shared(). The caller keeps it alive.

  // The action run once at the end of every later spin, with the piece the wheel stopped on. It may
  // start the next spin.
  void SetOnSpinEnd(SpinEnd action) { onSpinEnd_ = std::move(action); }
  // Draws a piece and starts turning; false (nothing happens) while a spin runs, when the wheel is not
  // active or when no piece can be drawn. A wheel hidden while it turns still stops and reports.
  bool Spin();
  bool spinning() const { return spinning_; }
  // The piece index drawn by the last spin (-1 before any).
  int lastPiece() const { return lastPiece_; }
  // The index of the piece under the pointer now (-1 without pieces).
  int PieceAtPointer() const;
  // The disc's turn, degrees counter-clockwise (the spin lowers it).
  float rotation() const;
  void SetRotation(float degrees);

  // Remakes the disc and its slice views from `pieces` (drops the ones made before).
  void Build();
  // The disc that turns, once built.
  GameObject* disc() const { return disc_.get(); }

 protected:
  void Awake() override;

 private:
  int Draw();
  float SliceDegrees() const;

  Ref<GameObject> disc_;
  PlayState<SpinEnd> onSpinEnd_;
  PlayState<TweenHandle> spin_;
  PlayState<bool> spinning_;
  PlayState<int, -1> lastPiece_;
};

}  // namespace engine
