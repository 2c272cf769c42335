/*
 * Logs each accepted vibration request and adds it to one atomic counter, so requests, reads and
 * resets may come from different threads.
 */
#include "engine/audio/Vibration.h"

#include <atomic>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::atomic<int> g_count{0};

}  // namespace

void Vibration::Vibrate() {
  ++g_count;
  Log::Info("Vibrate");
}

void Vibration::VibrateMs(int ms) {
  if (ms <= 0) return;
  ++g_count;
  Log::Info("Vibrate " + std::to_string(ms) + " ms");
}

int Vibration::count() { return g_count.load(); }

void Vibration::ResetCount() { g_count.store(0); }

}  // namespace engine
