/*
 * Keeps the list of canvases, turns it into sorted batches of graphics, and uses that one order
 * both to paint back to front and to find hits front to back. The order is rebuilt from the scene
 * for each draw and raycast, so no cached order can go stale. The list holds plain pointers that
 * these passes dereference, so a canvas must be unregistered before it is freed. Textures for
 * run-time pictures are kept per owner, and those of dead owners are released when the next Draw
 * begins.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_draw_context.h"

namespace engine::ui {
namespace {

// Parents go in before their children, so later entries paint over earlier ones. An inactive
// object leaves out its whole subtree.
void Collect(const GameObject* go, const Canvas* batchCanvas, std::vector<Graphic*>& out) {
  if (!go->activeInHierarchy()) return;
  // The remembered lookups tell at once that most objects hold no canvas, and which no graphic.
  if (go->GetComponent<Canvas>()) {
    for (const auto& c : go->components()) {
      if (!c->alive()) continue;
      // Without this return the nested canvas's subtree would be drawn twice. A disabled canvas
      // gets no batch, so its graphics stay with the enclosing one.
      if (auto* nested = dynamic_cast<Canvas*>(c.get());
          nested && nested != batchCanvas && nested->enabled() && nested->overrideSorting())
        return;  // drawn as a batch of its own
    }
  }
  if (go->GetComponent<Graphic>()) {
    for (const auto& c : go->components()) {
      if (!c->alive() || !c->enabled()) continue;
      if (auto* g = dynamic_cast<Graphic*>(c.get())) out.push_back(g);
    }
  }
  for (const auto& child : go->children()) Collect(child.get(), batchCanvas, out);
}

// Box around the projected corners, so a rotated rectangle can get bounds larger than itself.
// Every path returns a value, which is why callers dereference the result unchecked.
std::optional<PixelRect> ScreenBounds(const RectTransform* rt, const Camera* cam) {
  const auto corners = rt->GetWorldCorners();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector3& c : corners) {
    const Vector2 s = RectTransformUtility::WorldToScreenPoint(cam, c);
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  // NaN corners lose each min and max comparison and leave the starting limits in place; that
  // inverted range ends here as an empty rectangle, before the integer casts.
  if (!(x1 >= x0) || !(y1 >= y0)) return PixelRect{0, 0, 0, 0};
  // Both edges are rounded and the width is their difference, so rectangles sharing an edge meet
  // without a gap: 10.4 to 20.5 becomes 10 to 21, width 11.
  const int ix0 = static_cast<int>(std::floor(x0 + 0.5f)),
            iy0 = static_cast<int>(std::floor(y0 + 0.5f));
  const int ix1 = static_cast<int>(std::floor(x1 + 0.5f)),
            iy1 = static_cast<int>(std::floor(y1 + 0.5f));
  return PixelRect{ix0, iy0, ix1 - ix0, iy1 - iy0};
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width),
            y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not meet give size 0, not a negative one: spans 0..10 and 20..30 yield x 20
  // and width 0.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

std::optional<PixelRect> ClipFor(const GameObject* go, const Camera* cam) {
  std::optional<PixelRect> clip;
  // Starting at the parent means a mask does not clip graphics on its own object. The walk goes on
  // past nested canvases to the root. No result means unclipped, while a zero-sized one means
  // fully hidden.
  for (const GameObject* g = go ? go->parentObject() : nullptr; g; g = g->parentObject()) {
    auto* mask = g->GetComponent<RectMask2D>();
    if (!mask || !mask->enabled()) continue;
    const RectTransform* rt = GetRectTransform(g);
    if (!rt) continue;
    const auto r = ScreenBounds(rt, cam);
    clip = clip ? Intersect(*clip, *r) : *r;
  }
  return clip;
}

UiSystem::UiSystem() = default;

UiSystem::~UiSystem() {
  // Systems go down with their world in no fixed order, so the renderer and its backend may be
  // gone already: the pass is only switched off, and the backend frees its own textures.
  *alive_ = false;
}

void UiSystem::EnsurePass() {
  if (passId_ != 0) return;
  // The lambda shares ownership of the flag, so it can still test it after this object is
  // destroyed, before touching any member.
  passId_ = RenderSystem::Get().AddOverlayPass(
      0, [this, alive = alive_](Painter& painter, TextureCache& textures) {
        if (*alive) Draw(painter, textures);
      });
}

void UiSystem::Register(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
    canvases_.push_back(canvas);
  EnsurePass();
}

void UiSystem::Unregister(Canvas* canvas) {
  std::erase(canvases_, canvas);
}

void UiSystem::OnFrameStart() {
  for (Canvas* c : canvases_) {
    if (c->alive() && c->isActiveAndEnabled()) c->UpdateRootPlacement();
  }
}

std::vector<UiSystem::CanvasBatch> UiSystem::BuildDrawOrder() const {
  std::vector<CanvasBatch> batches;
  for (Canvas* c : canvases_) {
    if (!c->alive() || !c->isActiveAndEnabled()) continue;
    if (!c->isRootCanvas() && !c->overrideSorting()) continue;
    CanvasBatch b;
    b.canvas = c;
    b.camera = c->eventCamera();
    // Render mode comes from the root canvas, sorting order from the canvas itself. A camera-space
    // canvas without a camera is treated as an overlay.
    b.overlay = c->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay ||
                (c->rootCanvas()->renderMode == RenderMode::ScreenSpaceCamera && !b.camera);
    b.plane = b.overlay                                               ? CanvasPlane::Overlay
              : c->rootCanvas()->renderMode == RenderMode::WorldSpace ? CanvasPlane::World
                                                                      : CanvasPlane::Screen;
    b.sortingOrder = c->sortingOrder();
    Collect(c->gameObject(), c, b.graphics);
    batches.push_back(std::move(b));
  }
  // Plane outranks sorting order: a world canvas at order 100 still comes before a screen canvas
  // at -5. Equal orders fall back to the lower creation index.
  std::stable_sort(batches.begin(), batches.end(), [](const CanvasBatch& a, const CanvasBatch& b) {
    if (a.plane != b.plane) return a.plane < b.plane;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.canvas->creationIndex() < b.canvas->creationIndex();
  });
  return batches;
}

std::vector<RaycastResult> UiSystem::RaycastAll(Vector2 screenPoint) const {
  std::vector<RaycastResult> hits;
  const auto batches = BuildDrawOrder();
  for (auto b = batches.rbegin(); b != batches.rend(); ++b) {
    for (int i = static_cast<int>(b->graphics.size()) - 1; i >= 0; --i) {
      Graphic* g = b->graphics[static_cast<size_t>(i)];
      if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
      if (!g->Raycast(screenPoint, b->camera)) continue;
      RaycastResult r;
      r.gameObject = g->gameObject();
      r.graphic = g;
      r.canvas = b->canvas;
      r.camera = b->camera;
      RectTransformUtility::ScreenPointToWorldPointInRectangle(g->rectTransform(), screenPoint,
                                                               b->camera, r.worldPosition);
      r.screenPosition = screenPoint;
      r.sortingOrder = b->sortingOrder;
      r.depth = i;
      hits.push_back(std::move(r));
    }
  }
  return hits;
}

void UiSystem::Draw(Painter& painter, TextureCache& textures) {
  ReleaseDeadPictures();
  lastDrawn_ = 0;
  UiDrawContext ctx(painter, textures, *this);
  const float sw = static_cast<float>(painter.backend().width());
  const float sh = static_cast<float>(painter.backend().height());
  for (const CanvasBatch& b : BuildDrawOrder()) {
    for (Graphic* g : b.graphics) {
      const float alpha = CanvasGroup::EffectiveAlpha(g->gameObject());
      if (alpha <= 0) continue;
      RectTransform* rt = g->rectTransform();
      if (!rt) continue;
      auto clip = ClipFor(g->gameObject(), b.camera);
      if (clip && (clip->width <= 0 || clip->height <= 0)) continue;
      // Off screen or outside the clip: nothing to draw.
      const auto bounds = ScreenBounds(rt, b.camera);
      const PixelRect area =
          clip ? *clip : PixelRect{0, 0, static_cast<int>(sw), static_cast<int>(sh)};
      // Strict comparisons keep a graphic that only touches the edge. The test looks at the
      // RectTransform alone, so anything painted beyond it vanishes once the rectangle is outside.
      if (bounds->x > area.x + area.width || bounds->y > area.y + area.height ||
          bounds->x + bounds->width < area.x || bounds->y + bounds->height < area.y)
        continue;
      ctx.Begin(rt->localToWorldMatrix(), b.camera, alpha, clip);
      g->Draw(ctx);
      ++lastDrawn_;
    }
  }
}

// Tries the cheapest way first: the same version returns the stored texture, a new version of
// equal size is uploaded into it, and otherwise the texture is replaced. The version must change
// whenever the pixels do, or the old picture stays.
TextureId UiSystem::PictureTexture(RenderBackend& backend, const Object& owner, uint64_t version,
                                   const engine::Image& image) {
  // Leaving before the map lookup avoids an entry for an empty picture.
  if (image.width <= 0 || image.height <= 0) return kNoTexture;
  PictureEntry& e = pictures_[owner.GetInstanceID()];
  if (e.texture != kNoTexture && e.backend == &backend && e.version == version) return e.texture;
  if (e.texture != kNoTexture && e.backend == &backend && e.width == image.width &&
      e.height == image.height && backend.UpdateTexture(e.texture, image)) {
    e.version = version;
    return e.texture;
  }
  if (e.texture != kNoTexture && e.backend) e.backend->DestroyTexture(e.texture);
  e.owner = owner.lifeFlag();
  e.backend = &backend;
  e.version = version;
  e.width = image.width;
  e.height = image.height;
  e.texture = backend.CreateTexture(image);
  return e.texture;
}

void UiSystem::ReleaseDeadPictures() {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (!IsAlive(it->second.owner)) {
      if (it->second.backend && it->second.texture != kNoTexture)
        it->second.backend->DestroyTexture(it->second.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::ui
