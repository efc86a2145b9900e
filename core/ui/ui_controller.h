#pragma once
// Base of each scene's UI root (the menu's and the battle's). It records itself with the scene's
// UiManager when created, if that registry already exists.
#include "engine/render/camera.h"
#include "engine/scene/world.h"

class UiController : public engine::Component {
 public:
  // The camera that renders the scene's user interface.
  engine::Camera* GetUICamera() const { return uiCam.get(); }
  void SetUICamera(engine::Camera* camera) { uiCam = camera; }

  // Subclasses with creation work of their own override RegisterWithUiManager (running this
  // base step first) rather than Awake.
  void Awake() override { RegisterWithUiManager(); }

  virtual void RegisterWithUiManager();

 private:
  engine::Ref<engine::Camera> uiCam;
};
