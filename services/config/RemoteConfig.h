#pragma once

// The holder of the remote settings, created on first use and kept for the process. Its creation starts
// the analytics back end's dependency check. For now it only carries the flag of the first fetch
// attempt, which nothing sets yet: no fetch is ever made, so the loading screen hides on its time-out.
// Main thread only.
class RemoteConfig {
 public:
  RemoteConfig(const RemoteConfig&) = delete;
  RemoteConfig& operator=(const RemoteConfig&) = delete;

  // The holder, created on the first call.
  static RemoteConfig& GetInstance();

  // True once the first fetch attempt has completed, whatever its outcome.
  bool IsFetched() const { return isFetched_; }
  // Called when the fetch attempt completes (tests set it directly).
  void SetFetched(bool fetched) { isFetched_ = fetched; }

 private:
  RemoteConfig();
  bool isFetched_ = false;
};
