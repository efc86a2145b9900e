#include "battle/ui/dynamic_camera.h"

#include <algorithm>

#include "core/statics/statics.h"
#include "engine/render/camera.h"

namespace {

// An orthographic view looks the same from any distance; from far back, the world labels that
// face the camera stay within a few degrees of the view and read unsquashed.
constexpr float kDistance = 100;

}  // namespace

float DynamicCamera::SizeForRatio(float screenRatio) {
  return screenRatio / (baseResolutionHeight / baseResolutionWidth) * baseOrthographicSize;
}

engine::Vector3 DynamicCamera::FramePosition(const engine::Rect& view, float size) {
  const float x = view.x + view.width / 2;
  const float y = 2 * size >= view.height ? view.y + view.height / 2 : view.y + size;
  return {x, y, -kDistance};
}

DynamicCamera::Framing DynamicCamera::FrameBetween(const engine::Rect& area, engine::Vector2 screen,
                                                   float topPx, float bottomPx, float minSize) {
  // A sliver of the screen stays free at the sides, so nothing of the field touches the edge.
  constexpr float kSideShare = 0.03f;
  Framing f;
  const float w = std::max(screen.x, 1.0f), h = std::max(screen.y, 1.0f);
  const float band = std::max(h - topPx - bottomPx, h * 0.1f);
  const float across = w * (1 - 2 * kSideShare);
  // Pixels per world unit that fit the area in the band and across; the size is half the
  // screen's height in world units at that scale.
  float ppu =
      std::min(area.height > 0 ? band / area.height : h, area.width > 0 ? across / area.width : w);
  f.size = std::max(minSize, h / (2 * ppu));
  ppu = h / (2 * f.size);
  const float bandCentreFromBottom = bottomPx + band / 2;
  const float areaCentreY = area.y + area.height / 2;
  f.position = {area.x + area.width / 2, areaCentreY + (h / 2 - bandCentreFromBottom) / ppu,
                -kDistance};
  return f;
}

engine::Rect DynamicCamera::ShopArea(const engine::Rect& view,
                                     const std::vector<engine::Vector2>& fence,
                                     const std::vector<engine::Vector2>& marks) {
  // Room round a mark's centre for its picture, round the fence for its posts, and below the
  // fence for its health bar.
  constexpr float kMarkRoom = 0.35f;
  constexpr float kFenceRoom = 0.15f;
  constexpr float kHealthBarRoom = 0.5f;
  if (fence.empty() && marks.empty()) return view;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  auto take = [&](engine::Vector2 p, float room, float below) {
    x0 = std::min(x0, p.x - room);
    x1 = std::max(x1, p.x + room);
    y0 = std::min(y0, p.y - room - below);
    y1 = std::max(y1, p.y + room);
  };
  for (engine::Vector2 p : fence) take(p, kFenceRoom, kHealthBarRoom);
  for (engine::Vector2 p : marks) take(p, kMarkRoom, 0);
  return {x0, y0, x1 - x0, y1 - y0};
}

void DynamicCamera::AdjustCameraSize(engine::Camera* cam) {
  screenRatio = Statics::GetAspectRatio();
  if (cam) cam->orthographicSize = SizeForRatio(screenRatio);
}

void DynamicCamera::Start() {
  AdjustCameraSize(GetComponent<engine::Camera>());
}
