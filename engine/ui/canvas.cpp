/*
 * Answers which canvas governs an object and fits root screen canvases to the screen. The lookups
 * walk up the parent chain and skip disabled canvases, so the root, sorting order and scale factor
 * can change as soon as an ancestor canvas is switched on or off. Placement compares a snapshot of
 * its inputs and results with the last one and rewrites the rect transform only on a difference.
 * Enabling registers the canvas with the UiSystem before the first fit.
 */
#include "engine/ui/canvas.h"

#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

Canvas* FindCanvas(const GameObject* go) {
  for (const GameObject* g = go; g; g = g->parentObject()) {
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) return c;
  }
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  const GameObject* p = gameObject() ? gameObject()->parentObject() : nullptr;
  return FindCanvas(p) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
  // Each enabled ancestor overwrites the last, so the outermost one wins; with none, the canvas is
  // its own root.
  Canvas* root = const_cast<Canvas*>(this);
  for (const GameObject* g = gameObject()->parentObject(); g; g = g->parentObject()) {
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) root = c;
  }
  return root;
}

Canvas* Canvas::sortingCanvas() const {
  for (const GameObject* g = gameObject(); g; g = g->parentObject()) {
    auto* c = g->GetComponent<Canvas>();
    if (!c || !c->enabled()) continue;
    if (c->overrideSorting_ || c->isRootCanvas()) return c;
  }
  // Reached when the walk finds no enabled canvas, for instance when this one is disabled and
  // stands alone.
  return const_cast<Canvas*>(this);
}

int Canvas::sortingOrder() const {
  if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
  return sortingCanvas()->sortingOrder_;
}

float Canvas::scaleFactor() const {
  return isRootCanvas() ? scaleFactor_ : rootCanvas()->scaleFactor_;
}

void Canvas::SetScaleFactor(float f) {
  // Written as a negation so that NaN is refused along with zero and negatives; the fit divides
  // the screen size by this value.
  if (!(f > 0)) {
    Log::Warning("Canvas '" + name() + "': scale factor must be positive; kept " +
                 std::to_string(scaleFactor_));
    return;
  }
  scaleFactor_ = f;
  UpdateRootPlacement();
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  switch (root->renderMode) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return root->worldCamera.get();
    case RenderMode::WorldSpace:
      return root->worldCamera ? root->worldCamera.get() : Camera::main();
  }
  return nullptr;
}

Canvas::Placement Canvas::ReadPlacement(const RectTransform& rt, Camera* cam) const {
  Placement p;
  p.width = static_cast<float>(Screen::width());
  p.height = static_cast<float>(Screen::height());
  p.scale = scaleFactor_;
  p.planeDistance = planeDistance;
  p.mode = renderMode;
  p.camera = cam;
  if (cam) {
    const Transform* ct = cam->transform();
    p.cameraPosition = ct->position();
    p.cameraRotation = ct->rotation();
    p.cameraSize = cam->orthographicSize;
    p.cameraAspect = cam->aspect();
    p.cameraPixels = cam->pixelRect();
  }
  if (const Transform* parent = rt.parent()) {
    p.parentPosition = parent->position();
    p.parentRotation = parent->rotation();
    p.parentScale = parent->lossyScale();
  }
  // The rect's own values are part of the snapshot, so an outside edit to them also triggers a new
  // fit.
  p.anchorMin = rt.anchorMin();
  p.anchorMax = rt.anchorMax();
  p.pivot = rt.pivot();
  p.sizeDelta = rt.sizeDelta();
  p.localPosition = rt.localPosition();
  p.localRotation = rt.localRotation();
  p.localScale = rt.localScale();
  return p;
}

void Canvas::UpdateRootPlacement() {
  if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
  auto* rt = GetRectTransform(gameObject());
  if (!rt) return;
  Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
  // Asked every frame; the fit is redone only when something it reads (or wrote) has changed.
  if (lastPlacement_ && *lastPlacement_ == ReadPlacement(*rt, cam)) return;
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  const float s = scaleFactor_;
  // With both anchors on one point, sizeDelta is the full size: a 1920x1080 screen at scale 2
  // gives 960x540 canvas units.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({w / s, h / s});
  if (cam) {
    // Canvas units -> world units so that the canvas exactly covers the camera's view.
    const float ppu = cam->pixelsPerUnit();
    // At scale 2 and 100 pixels per world unit, a canvas unit is 0.02 world units, so 960 units
    // span 19.2.
    const float unit = ppu > 0 ? s / ppu : s;
    Transform* ct = cam->transform();
    const Vector3 centre = cam->ScreenToWorldPoint({w / 2, h / 2, planeDistance});
    rt->SetRotation(ct->rotation());
    rt->SetPosition(centre);
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    // Cancels the parent's scale, as only local scale can be set: 0.02 under a parent scaled by 2
    // becomes 0.01. A zero parent axis leaves the value undivided.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    rt->SetLocalScale(
        {div(unit, parentScale.x), div(unit, parentScale.y), div(unit, parentScale.z)});
  } else {
    // Overlay: world units are screen pixels.
    rt->SetRotation(Quaternion{});
    rt->SetPosition({w / 2, h / 2, 0});
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    rt->SetLocalScale({div(s, parentScale.x), div(s, parentScale.y), div(s, parentScale.z)});
  }
  // Read again after the writes; a snapshot from before them would differ on the next call and
  // force another fit.
  lastPlacement_ = ReadPlacement(*rt, cam);
}

void Canvas::OnEnable() {
  UiSystem& ui = World::Current().GetSystem<UiSystem>();
  // A non-zero index is kept when the canvas is enabled again.
  if (creationIndex_ == 0) creationIndex_ = ui.NextCanvasIndex();
  ui.Register(this);
  World::Current().GetSystem<EventSystem>();  // taps reach the UI once there is a canvas
  UpdateRootPlacement();
}

void Canvas::OnDisable() {
  // Tolerates a missing world or UiSystem, in which case there is nothing to unregister from.
  if (World* w = World::CurrentOrNull()) {
    if (auto* ui = w->FindSystem<UiSystem>()) ui->Unregister(this);
  }
}

void Canvas::OnDestroy() {
  OnDisable();
}

}  // namespace engine::ui
