#pragma once
// Tells the player once per run, with a toast, that their progress cannot be saved: a save file
// that could not be opened (no permission, a folder in its place) runs on defaults and is never
// written over, and without a word the player would play on believing it is kept. Lives on the
// run's kept root and speaks in the first scene that has a toast service.
#include "engine/scene/world.h"

class UnsavedProgressNotice : public engine::Component {
 public:
  static constexpr const char* kMessage = "Your progress cannot be saved";
  static constexpr float kSeconds = 3;

  void Update() override;

 private:
  bool told_ = false;
};
