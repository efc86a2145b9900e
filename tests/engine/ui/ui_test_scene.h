/*
 * Sets up the process-wide screen and input state for a UI test, builds objects in a world of its
 * own and advances that world in fixed frames. The constructor sets the screen size that canvases
 * are scaled by, so it comes before any canvas is made. Scripted input and plain stepping share
 * one path: Input takes the script's frame first, then the world steps by a sixtieth of a second.
 * Input and the safe area are reset on leaving too, so that one test does not leak into the next.
 */
#pragma once
// A headless world with a screen size, canvases and helpers to build rectangles and step
// frames with scripted input.
#include <optional>
#include <string>

#include "engine/base/application.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_image.h"

namespace engine::ui::testing {

// The defaults give a 100x100 rectangle centred on its parent. They apply to fields left out; a
// field written as {} is value-initialised instead, so {} in the last place means a zero size
// delta and not 100x100.
struct RectSetup {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100, 100};
};

class UiScene {
 public:
  explicit UiScene(int width = 540, int height = 960) {
    Application::SetScreenSize(width, height);
    Input::Reset();
    Screen::SetSafeArea(std::nullopt);
  }
  ~UiScene() {
    Input::Reset();
    Screen::SetSafeArea(std::nullopt);
  }

  // A root canvas fitted to the 1080x1920 reference with match height.
  Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0,
                     RenderMode mode = RenderMode::ScreenSpaceOverlay, Camera* camera = nullptr,
                     float planeDistance = 100) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = mode;
    canvas->worldCamera = camera;
    canvas->planeDistance = planeDistance;
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<CanvasScaler>();
    // A match of 1 takes the scale from the height alone. The default 540x960 screen gives 960 /
    // 1920 = 0.5 and a canvas of 1080x1920 units; a 360x360 screen gives 0.1875 and 1920x1920
    // units.
    scaler->matchWidthOrHeight = 1;
    scaler->Apply();
    // Placed after the scaler has set the scale, so children can be laid out against the right
    // size before any frame has run.
    canvas->UpdateRootPlacement();
    return canvas;
  }

  static RectTransform* MakeRect(const std::string& name, Transform* parent, const RectSetup& s) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = GetRectTransform(go);
    // Size and position are measured from the anchors and the pivot, so those are set first.
    rt->SetAnchors(s.anchorMin, s.anchorMax);
    rt->SetPivot(s.pivot);
    rt->SetSizeDelta(s.sizeDelta);
    rt->SetAnchoredPosition(s.anchoredPosition);
    return rt;
  }

  // The position is an offset from the parent's centre to the image's centre, with y pointing up.
  static Image* MakeImage(const std::string& name, Transform* parent, Vector2 position,
                          Vector2 size) {
    RectTransform* rt =
        MakeRect(name, parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size});
    return rt->gameObject()->AddComponent<Image>();
  }

  Camera* MakeCamera(float orthographicSize = 5, Vector3 position = {0, 0, -10}) {
    GameObject* go = GameObject::Create("camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(position);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = orthographicSize;
    return cam;
  }

  // Plays `frames` frames of the script through the input layer and the world.
  void Play(ScriptedInputSource& script, int frames) {
    for (int i = 0; i < frames; ++i) {
      // Input comes before the world step, so components see this frame's touches and not the last
      // one's. The script keeps its place between calls, which lets a test play part of a drag,
      // look, and play the rest.
      Input::BeginFrame(script);
      world.Step(1.0f / 60.0f);
    }
  }
  void Step(int frames = 1) {
    ScriptedInputSource none;
    Play(none, frames);
  }

  World world;
};

}  // namespace engine::ui::testing
