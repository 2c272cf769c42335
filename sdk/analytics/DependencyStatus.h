#pragma once

namespace sdk {

// The outcome of the analytics back end's dependency check.
enum class DependencyStatus {
  Available,             // events can be kept
  EventFileNotWritable,  // the event file cannot be created or appended to
};

// The status's member name, as logged.
const char* DependencyStatusName(DependencyStatus status);

}  // namespace sdk
