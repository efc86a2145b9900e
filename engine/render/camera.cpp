/*
 * Keeps a per-world list of awakened cameras and converts points between world, screen and
 * viewport space. Awake enters a camera in the list; OnDestroy and the destructor both take it
 * out, so no dangling pointer stays behind. The conversions rest on pixelRect and
 * worldToScreenMatrix, which are worked out afresh on each call, so changes to the transform,
 * screen size or public fields show at once.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/base/application.h"
#include "engine/render/render_types.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// The world's awakened cameras in the order they were made (the order a search over all
// components meets them), so finding the cameras does not walk every component each time.
class CameraList final : public WorldSystem {
 public:
  void Add(Camera* c) {
    // The list stays sorted by instance ID, and the search also finds a camera that is already
    // there, so adding it twice has no effect.
    auto at = std::lower_bound(cameras.begin(), cameras.end(), c, ByMaking);
    if (at == cameras.end() || *at != c) cameras.insert(at, c);
  }
  void Remove(Camera* c) { std::erase(cameras, c); }
  std::vector<Camera*> cameras;

 private:
  static bool ByMaking(const Camera* a, const Camera* b) {
    return a->GetInstanceID() < b->GetInstanceID();
  }
};

// Runs twice for a camera that is destroyed and then deleted, and possibly after the world has
// gone; a missing world, list or entry is simply passed over.
void Forget(Camera* c) {
  if (World* w = World::CurrentOrNull()) {
    if (auto* list = w->FindSystem<CameraList>()) list->Remove(c);
  }
}

}  // namespace

Camera::~Camera() {
  Forget(this);
}
void Camera::Awake() {
  creationIndex_ = NextCreationIndex();
  World::Current().GetSystem<CameraList>().Add(this);
}
void Camera::OnDestroy() {
  Forget(this);
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras;
  World* world = World::CurrentOrNull();
  if (!world) return cameras;
  if (const auto* list = world->FindSystem<CameraList>()) {
    for (Camera* c : list->cameras) {
      if (c->isActiveAndEnabled()) cameras.push_back(c);
    }
  }
  // The sort must be stable: cameras of equal depth keep the list's order.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Camera* Camera::main() {
  for (Camera* c : allCameras()) {
    if (c->gameObject()->tag == "MainCamera") return c;
  }
  return nullptr;
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(std::max(Application::screenWidth(), 1));
  const float h = static_cast<float>(std::max(Application::screenHeight(), 1));
  // The floors of 1 keep later divisions by width and height away from zero. A rect of {0.5, 0,
  // 0.5, 1} on a 1280 x 720 screen gives {640, 0, 640, 720}.
  return {rect.x * w, rect.y * h, std::max(rect.width * w, 1.0f), std::max(rect.height * h, 1.0f)};
}

float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  const Rect r = pixelRect();
  return r.width / r.height;
}

float Camera::pixelsPerUnit() const {
  // A 720 pixel high view with orthographicSize 5 shows 10 units, so 72 pixels per unit.
  return orthographicSize > 0 ? pixelRect().height / (2 * orthographicSize) : 0;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // Scale is replaced by one, so scaling the camera's object does not zoom the view.
  return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::worldToScreenMatrix() const {
  const Rect r = pixelRect();
  // The floor keeps the matrix invertible for ScreenToWorldPoint when orthographicSize is zero or
  // negative.
  const float size = std::max(orthographicSize, 1e-6f);
  const float halfW = size * aspect();
  // camera space -> pixels: x in [-halfW, halfW] to the rect's width, y likewise; z kept.
  glm::mat4 s(1.0f);
  // glm indexes by column, so s[3] is the translation. At 1280 x 720 with size 5 both scales are
  // 72, and the camera's own position lands on (640, 360).
  s[0][0] = r.width / (2 * halfW);
  s[1][1] = r.height / (2 * size);
  s[3][0] = r.x + r.width * 0.5f;
  s[3][1] = r.y + r.height * 0.5f;
  return Matrix4x4{s} * worldToCameraMatrix();
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return worldToScreenMatrix().MultiplyPoint(world);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return worldToScreenMatrix().inverse().MultiplyPoint(screen);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const Rect r = pixelRect();
  return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  const Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Rect Camera::visibleWorldRect() const {
  const Rect r = pixelRect();
  // Starts inside out so the first corner sets both ends. All four corners are needed because a
  // rolled camera turns the rectangle; the result is the box around it, larger than the view
  // itself.
  Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (Vector2 corner :
       {r.min(), r.max(), Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMin()}}) {
    const Vector3 w = ScreenToWorldPoint({corner.x, corner.y, 0});
    mn = {std::min(mn.x, w.x), std::min(mn.y, w.y)};
    mx = {std::max(mx.x, w.x), std::max(mx.y, w.y)};
  }
  return Rect::MinMax(mn, mx);
}

std::array<Plane, 6> Camera::CalculateFrustumPlanes() const {
  const Transform* t = transform();
  const Vector3 pos = t->position();
  const Vector3 right = t->right(), up = t->up(), fwd = t->forward();
  const float halfH = orthographicSize, halfW = orthographicSize * aspect();
  // Solves the plane equation for a point on it: normal (1, 0, 0) through (-10, 0, 0) gives
  // distance 10, so x = -10 measures 0 and x = 0 measures 10.
  auto plane = [](Vector3 normal, Vector3 through) {
    return Plane{normal, -Vector3::Dot(normal, through)};
  };
  return {plane(right, pos - right * halfW),     plane(-right, pos + right * halfW),
          plane(up, pos - up * halfH),           plane(-up, pos + up * halfH),
          plane(fwd, pos + fwd * nearClipPlane), plane(-fwd, pos + fwd * farClipPlane)};
}

}  // namespace engine
