#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace test {

// A component that writes every hook it receives, with its label, into a shared journal.
class Recorder : public engine::Component {
  ENGINE_COMPONENT(Recorder)
 public:
  Recorder() = default;
  Recorder(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  engine::Ref<engine::GameObject> other;  // a reference that instantiation must remap
  int updates = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 public:
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

 private:

 private:
  void Note(const char* hook) {
    if (journal_) journal_->push_back(label_ + ":" + hook);
  }
  std::vector<std::string>* journal_ = nullptr;
  std::string label_;
};

}  // namespace test
