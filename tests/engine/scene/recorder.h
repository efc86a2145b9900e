/*
 * Gives the scene tests a plain list of strings to compare, where an entry is the tag, a dot and
 * the hook, such as "a.Awake".
 */
#pragma once
// A component that writes every hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace test {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  // The journal is borrowed and must outlive the component, so tests declare it before the World.
  Recorder(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    // Counted even when logging is off, so journals stay short.
    ++updates;
    if (logUpdates) Note("Update");
  }
  void LateUpdate() override {
    if (logUpdates) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  int updates = 0;
  bool logUpdates = false;

 private:
  void Note(const char* hook) { journal_->push_back(tag_ + "." + hook); }
  Journal* journal_;
  std::string tag_;
};

}  // namespace test
