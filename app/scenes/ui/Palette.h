#pragma once
#include "engine/math/Color.h"

// The game's named colours, shared by every scene builder.
struct Palette {
  // --- text and marks
  // Titles, the current stage, the next hint move, the loading bar.
  static constexpr engine::Color kAccent = engine::Color::FromRgba8(255, 196, 64);
  static constexpr engine::Color kOnAccent = engine::Color::FromRgba8(90, 58, 0);   // text on kAccent
  static constexpr engine::Color kPassed = engine::Color::FromRgba8(98, 216, 148);  // stages passed
  static constexpr engine::Color kAhead = engine::Color::FromRgba8(120, 132, 160);  // stages to come
  static constexpr engine::Color kDanger = engine::Color::FromRgba8(240, 96, 76);   // a lost stage
  static constexpr engine::Color kSoft{1, 1, 1, 0.8f};                              // secondary text

  // --- layers over the game
  static constexpr engine::Color kDim{0.02f, 0.03f, 0.08f, 0.72f};  // behind an open dialog
  static constexpr engine::Color kTrack{1, 1, 1, 0.22f};            // a bar's empty part
  static constexpr engine::Color kSpotShade{0, 0, 0, 0.55f};        // around the tutorial's spotlight
  static constexpr engine::Color kGuide{1, 1, 1, 0.9f};             // the tutorial's arrow and touch ring
  static constexpr engine::Color kToastBack{0, 0, 0, 0.75f};

  // --- switches and dots
  static constexpr engine::Color kSwitchOff = engine::Color::FromRgba8(78, 88, 116);   // a switch's track, off
  static constexpr engine::Color kSwitchOn = engine::Color::FromRgba8(90, 216, 110);   // its track, on
  static constexpr engine::Color kKnobOff = engine::Color::FromRgba8(200, 206, 220);   // its handle, off
  static constexpr engine::Color kKnobOn = engine::Color::White();                     // its handle, on
  static constexpr engine::Color kInvisible{0, 0, 0, 0};  // an area that only takes touches

  // --- the store wheel's slices, round the wheel
  static constexpr engine::Color kWheelBlue = engine::Color::FromRgba8(74, 144, 226);
  static constexpr engine::Color kWheelPurple = engine::Color::FromRgba8(150, 110, 220);

  // --- backgrounds
  static constexpr engine::Color kBoardBackground = engine::Color::FromRgba8(20, 27, 45);
  static constexpr engine::Color kStoreBackground = engine::Color::FromRgba8(28, 38, 66);
  static constexpr engine::Color kLockShade{0.02f, 0.03f, 0.08f, 0.6f};  // over an item not yet to be had
  static constexpr engine::Color kStartupBackground = engine::Color::FromRgba8(24, 32, 56);
  static constexpr engine::Color kLoadingTrack = engine::Color::FromRgba8(52, 64, 98);
  static constexpr engine::Color kFailure = engine::Color::FromRgba8(72, 20, 28);
};
