/*
 * Builds the two start-up scenes and the cover for scene changes in code, from small helpers for a
 * canvas, a stretched rect, a picture and a bar. The scenes are registered as builder functions
 * under their scene numbers, and each one makes and wires its objects between BeginBuild and
 * EndBuild. The cover has no such bracket: it goes straight under the parent it is given and hands
 * back its manager with mask and text set.
 */
#include "core/scenes/scene_overlays.h"

#include "core/ui/ui_builders.h"

#include "core/pool/object_pool.h"
#include "core/scenes/initial_scene_control.h"
#include "core/scenes/scene_loader.h"
#include "core/scenes/transition_manager.h"
#include "core/types/game_types.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

// Above every scene's own canvases.
constexpr int kCoverSortingOrder = 1000;
// The mask's diameter at scale 1: at scale 30 it covers a 1920-unit-high canvas of any width
// up to a square.
constexpr float kMaskDiameter = 92;
const Color kCoverColor = Color::FromBytes(38, 50, 56);
const Color kLoadingBackground = Color::FromBytes(124, 179, 66);

engine::ui::Canvas* OverlayCanvas(const std::string& name, engine::Transform* parent, int order) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
  auto* canvas = go->AddComponent<engine::ui::Canvas>();
  canvas->renderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
  canvas->SetSortingOrder(order);
  auto* scaler = go->AddComponent<engine::ui::CanvasScaler>();
  // 1 scales by the height alone, so the canvas keeps its height in units and only its width
  // varies; the mask's size relies on this.
  scaler->matchWidthOrHeight = 1;
  scaler->Apply();
  canvas->UpdateRootPlacement();
  return canvas;
}

RectTransform* Stretched(const std::string& name, engine::Transform* parent) {
  RectTransform* rt = MakeAnchoredRect(name, parent, {0, 0}, {0, 0});
  // Anchors in opposite corners tie the rect to its parent's size, and the zero size given above
  // then means no margin.
  rt->SetAnchors({0, 0}, {1, 1});
  return rt;
}

engine::ui::Image* Picture(RectTransform* rect, const std::string& sprite, Color color) {
  auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  // Sprites with this prefix are drawn sliced, so their borders keep their shape when stretched;
  // "circle" has no prefix and scales as a whole.
  if (sprite.rfind("ui_", 0) == 0) image->type = engine::ui::Image::Type::Sliced;
  // Pictures let taps through unless the caller turns this back on, as the mask does.
  image->raycastTarget = false;
  return image;
}

engine::ui::Slider* Bar(RectTransform* rect) {
  Picture(rect, "ui_xp_bar", Color(0.1f, 0.15f, 0.17f, 0.85f));
  RectTransform* area = Stretched("FillArea", rect);
  // A margin of 8 on each side: the 760 by 64 bar of the loading scene leaves 744 by 48 for the
  // fill.
  area->SetOffsetMin({8, 8});
  area->SetOffsetMax({-8, -8});
  RectTransform* fill = MakeAnchoredRect("Fill", area, {0, 0}, {0, 0});
  fill->SetAnchors({0, 0}, {0, 1});
  Picture(fill, "ui_xp_bar", Color::FromBytes(255, 202, 40));
  auto* slider = rect->gameObject()->AddComponent<engine::ui::Slider>();
  slider->fillRect = fill;
  // The bar is display only: no state colours, no dragging, and a first value that raises no
  // change event.
  slider->transition = engine::ui::Selectable::Transition::None;
  slider->SetInteractable(false);
  slider->SetValueWithoutNotify(0);
  return slider;
}

void BuildPublisherScene() {
  engine::World::Current().BeginBuild();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->AddComponent<engine::Camera>()->backgroundColor = kCoverColor;
  // isReady keeps its default here, so the control asks for the loading scene on its first update.
  GameObject::Create("PublisherStart")->AddComponent<PublisherStartControl>();
  engine::World::Current().EndBuild();
}

}  // namespace

TransitionManager* BuildTransitionOverlay(engine::Transform* parent) {
  engine::ui::Canvas* canvas = OverlayCanvas("TransitionCanvas", parent, kCoverSortingOrder);
  // At full scale the disc is 92 * 30 = 2760 units across, just over the 2715 diagonal of a 1920
  // square, so the corners are covered too.
  RectTransform* mask =
      MakeAnchoredRect("Mask", canvas->transform(), {0, 0}, {kMaskDiameter, kMaskDiameter});
  Picture(mask, "circle", kCoverColor)->raycastTarget = true;  // the covered screen takes no taps
  // FadeOut does not reset the mask's scale, so the first cover grows from the 0 set here; later
  // ones start from the 0 that FadeIn ends on.
  mask->SetLocalScale({0, 0, 0});
  mask->gameObject()->SetActive(false);
  RectTransform* textRect =
      MakeAnchoredRect("LoadingText", canvas->transform(), {0, 0}, {900, 140});
  engine::ui::Text* text = MakeLabel(textRect, "Loading...", 84, Color::white());
  textRect->SetLocalScale({0, 0, 0});
  textRect->gameObject()->SetActive(false);
  // The manager sits on the canvas object, which stays active while the mask and the text are
  // switched off between changes.
  auto* manager = canvas->gameObject()->AddComponent<TransitionManager>();
  manager->maskImage = mask;
  manager->loadingText = text;
  return manager;
}

void BuildLoadingScene() {
  engine::World::Current().BeginBuild();
  AddScenePool();
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->AddComponent<engine::Camera>()->backgroundColor = kLoadingBackground;
  engine::ui::Canvas* canvas = OverlayCanvas("LoadingCanvas", nullptr, 0);
  MakeLabel(MakeAnchoredRect("Title", canvas->transform(), {0, 260}, {1000, 220}), "Hubline", 160,
            Color::white());
  // This rect is the bar and the loader's own object at once, so when the loader deactivates
  // itself the bar and its caption go with it.
  RectTransform* loaderRect =
      MakeAnchoredRect("SceneLoader", canvas->transform(), {0, -520}, {760, 64});
  MakeLabel(MakeAnchoredRect("Caption", loaderRect, {0, 90}, {760, 90}), "Loading", 60,
            Color::white());
  auto* loader = loaderRect->gameObject()->AddComponent<SceneLoader>();
  loader->progressSlider = Bar(loaderRect);
  // Without this link the starter's Start only logs an error and the menu is not loaded.
  GameObject::Create("InitialSceneControl")->AddComponent<InitialSceneControl>()->sceneLoader =
      loader;
  engine::World::Current().EndBuild();
}

void RegisterStartScenes(engine::SceneManager& scenes) {
  // The builders ignore the scene they are passed and build into the current world.
  scenes.RegisterScene(static_cast<int>(SCENE_NUM::FENNICK_PRELOAD_SCENE), "PublisherStart",
                       [](engine::Scene&) { BuildPublisherScene(); });
  scenes.RegisterScene(static_cast<int>(SCENE_NUM::LOADING_SCENE), "Loading",
                       [](engine::Scene&) { BuildLoadingScene(); });
}
