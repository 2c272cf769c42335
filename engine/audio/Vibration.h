#pragma once

namespace engine {

// The device's vibration. The desktop has none: each call logs a line and is counted, so tests can
// see that the game asked for it. Any thread.
class Vibration {
 public:
  Vibration() = delete;

  // The standard short vibration: logs "Vibrate".
  static void Vibrate();
  // A vibration of ms milliseconds: logs "Vibrate <ms> ms". A length of 0 or less does nothing.
  static void VibrateMs(int ms);

  // Vibrations asked for since the start or the last ResetCount.
  static int count();
  static void ResetCount();
};

}  // namespace engine
