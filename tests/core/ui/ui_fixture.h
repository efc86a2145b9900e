/*
 * Prepares the engine state that interface tests share and hands out the objects built in it. The
 * constructor sets screen, input and safe area first, then creates the registry, the root and the
 * canvas in the fixture's own world. The pointers it exposes belong to that world, so they must
 * not be used after the fixture is gone.
 */
#pragma once
// A headless world with a 1080x1920 screen, an overlay canvas scaled to the reference size,
// the scene's UI registry and a UI root, for the shared interface pieces.
#include <optional>

#include "core/ui/ui_manager.h"
#include "engine/base/application.h"
#include "engine/input/input.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

class UiFixture {
 public:
  explicit UiFixture(int width = 1080, int height = 1920) {
    engine::Application::SetScreenSize(width, height);
    engine::Input::Reset();
    engine::ui::Screen::SetSafeArea(std::nullopt);
    // The sprite library is shared by the whole process, so a later fixture finds the table
    // already loaded.
    if (!engine::SpriteLibrary::Shared().Contains("white")) {
      engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() +
                                                "/sprites.json");
    }
    // The registry has to come before the root: a controller created earlier is not picked up by
    // it.
    registry = engine::GameObject::Create("UiManager")->AddComponent<UiManager>();
    root = engine::GameObject::Create("UiRoot")->AddComponent<UiController>();
    engine::GameObject* go = engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas");
    canvas = go->AddComponent<engine::ui::Canvas>();
    auto* scaler = go->AddComponent<engine::ui::CanvasScaler>();
    scaler->matchWidthOrHeight = 1;
    // Scale and placement are applied by hand, so the canvas is laid out before the first world
    // step.
    scaler->Apply();
    canvas->UpdateRootPlacement();
  }
  ~UiFixture() { engine::Input::Reset(); }

  engine::Transform* canvasTransform() const { return canvas->transform(); }

  engine::World world;
  UiManager* registry = nullptr;
  UiController* root = nullptr;
  engine::ui::Canvas* canvas = nullptr;
};
