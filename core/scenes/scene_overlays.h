#pragma once
// Builders of the start-up scenes and of the transition's cover: the publisher's start-up
// scene, the loading scene with its bar, and the mask and text on a canvas above every scene.
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"

class TransitionManager;

// The cover, built under `parent` (the run's kept root); it starts hidden.
TransitionManager* BuildTransitionOverlay(engine::Transform* parent);
// Registers the publisher's start-up scene and the loading scene under their build indexes.
void RegisterStartScenes(engine::SceneManager& scenes);
void BuildLoadingScene();
