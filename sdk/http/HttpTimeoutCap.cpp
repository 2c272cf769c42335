/*
 * Keeps one process-wide number, set on construction, zeroed on destruction and atomic because
 * other threads read it.
 */
#include "sdk/http/HttpTimeoutCap.h"

#include <atomic>

namespace sdk {
namespace {

std::atomic<double> g_cap{0.0};

}  // namespace

HttpTimeoutCap::HttpTimeoutCap(double seconds) { g_cap.store(seconds); }

HttpTimeoutCap::~HttpTimeoutCap() { g_cap.store(0.0); }

double HttpTimeoutCap::Current() { return g_cap.load(); }

}  // namespace sdk
