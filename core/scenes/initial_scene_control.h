#pragma once
// The first two scenes' starters: the publisher's start-up scene hands over to the loading
// scene once the publisher's interface is ready, and the loading scene loads the main menu.
#include <functional>

#include "engine/scene/component.h"

class SceneLoader;

class InitialSceneControl : public engine::Component {
 public:
  engine::Ref<SceneLoader> sceneLoader;
  void Start() override;
};

class PublisherStartControl : public engine::Component {
 public:
  // Whether the publisher's interface has finished its set-up; the local one is ready at once.
  std::function<bool()> isReady = [] { return true; };
  void Update() override;

 private:
  bool asked_ = false;
};
