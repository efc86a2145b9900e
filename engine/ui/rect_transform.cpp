/*
 * Keeps the anchored position and the local position in step in both directions. Setters change
 * the stored values, then ApplyPosition writes the local position; OnPlacementChanged handles
 * outside writes by working back to the anchored position. The fields writing_ and lastWritten_
 * tell the two apart. Size changes go through RectChanged, which visits the children through
 * ParentRectChanged and then tells the LayoutRebuilder.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/world.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine::ui {

RectTransform* GetRectTransform(const GameObject* go) {
  return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
}
RectTransform* GetRectTransform(const Component* c) {
  return c ? GetRectTransform(c->gameObject()) : nullptr;
}

RectTransform* RectTransform::parentRect() const {
  return dynamic_cast<RectTransform*>(parent());
}

// The parent is placed first, then this transform. The flag goes up before the work, so a nested
// call returns at once. Reads are const, yet the first one may write the local position, hence the
// cast.
void RectTransform::EnsurePlaced() const {
  if (placed_) return;
  placed_ = true;
  if (RectTransform* p = parentRect()) p->EnsurePlaced();
  const_cast<RectTransform*>(this)->ApplyPosition();
}

void RectTransform::OnTransformParentChanged() {
  // The new parent's rectangle sets our size (stretched anchors) and our children's places;
  // the anchored position is read back when SetParent writes the local position.
  placed_ = true;
  RectChanged();
}

Vector3 RectTransform::anchoredPosition3D() const {
  EnsurePlaced();
  return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z};
}

// A stretched axis adds sizeDelta to the anchors' span: parent width 400, anchors 0 to 1 and
// sizeDelta -20 give 380, and pivot 0.5 puts x at -190. Without a parent rectangle the span is
// zero and sizeDelta is the whole size.
Rect RectTransform::rect() const {
  EnsurePlaced();
  Vector2 parentSize{};
  if (RectTransform* p = parentRect()) parentSize = p->rect().size();
  const Vector2 size{parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                     parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The pivot picks the point between the two anchors. For a parent rectangle with x -200 and width
// 400, anchors 0 to 1 and pivot 0.25 give -200 + 400 * 0.25 = -100.
Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  const Rect pr = p->rect();
  const Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                  anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2{1, 1} - pivot_);
}

void RectTransform::ApplyPosition() {
  placed_ = true;
  const Vector2 ref = AnchorReference();
  const Vector3 local{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localPosition().z};
  // Recorded even when no write follows, so a later notice carrying this same position is not
  // taken for an outside move.
  lastWritten_ = local;
  if (local == localPosition()) return;
  writing_ = true;
  SetLocalPosition(local);
  writing_ = false;
}

void RectTransform::OnPlacementChanged() {
  if (writing_) return;
  placed_ = true;
  const Vector3 local = localPosition();
  if (local == lastWritten_) return;
  // Someone moved the object directly: the anchored position follows.
  const Vector2 ref = AnchorReference();
  anchoredPosition_ = {local.x - ref.x, local.y - ref.y};
  lastWritten_ = local;
}

void RectTransform::ParentRectChanged() {
  // The anchor point can move with the parent's rectangle even when our size stays the same.
  ApplyPosition();
  // Our size depends on the parent only when the anchors are apart.
  if (anchorMin_ != anchorMax_) RectChanged();
}

void RectTransform::RectChanged() {
  ++sizeVersion_;
  GameObject* go = gameObject();
  if (!go) return;
  // Children follow before the layout is marked; those with a plain Transform are passed over.
  for (const auto& child : go->children()) {
    if (auto* rt = dynamic_cast<RectTransform*>(child->transform())) rt->ParentRectChanged();
  }
  if (go->alive()) LayoutRebuilder::RectSizeChanged(this);
}

void RectTransform::SetAnchorMin(Vector2 v) {
  EnsurePlaced();
  if (v == anchorMin_) return;
  anchorMin_ = v;
  ApplyPosition();
  RectChanged();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  EnsurePlaced();
  if (v == anchorMax_) return;
  anchorMax_ = v;
  ApplyPosition();
  RectChanged();
}
// Setting both anchors together tells children and layouts once instead of twice.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  EnsurePlaced();
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  ApplyPosition();
  RectChanged();
}
void RectTransform::SetPivot(Vector2 v) {
  EnsurePlaced();
  if (v == pivot_) return;
  pivot_ = v;
  ApplyPosition();
  RectChanged();
}
// There is no RectChanged here, which is why moving an object marks no layout.
void RectTransform::SetAnchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  ApplyPosition();
}
// ApplyPosition would keep the old z, so this writes the local position itself under the same
// guards.
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  anchoredPosition_ = {v.x, v.y};
  const Vector2 ref = AnchorReference();
  lastWritten_ = {ref.x + v.x, ref.y + v.y, v.z};
  writing_ = true;
  SetLocalPosition(lastWritten_);
  writing_ = false;
}
// The anchor point does not depend on our own size, so the local position needs no update.
void RectTransform::SetSizeDelta(Vector2 v) {
  EnsurePlaced();
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  RectChanged();
}
void RectTransform::SetOffsetMin(Vector2 v) {
  EnsurePlaced();
  const Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2::Scale(offset, Vector2{1, 1} - pivot_);
  ApplyPosition();
  RectChanged();
}
void RectTransform::SetOffsetMax(Vector2 v) {
  EnsurePlaced();
  const Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2::Scale(offset, pivot_);
  ApplyPosition();
  RectChanged();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0},
          Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // This call comes before the matrix is read because rect() inside it makes sure the transform
  // has been placed.
  std::array<Vector3, 4> corners = GetLocalCorners();
  const Matrix4x4 m = localToWorldMatrix();
  for (Vector3& c : corners) c = m.MultiplyPoint(c);
  return corners;
}

// With a parent 400 wide and anchors 0 to 1, asking for 300 stores a sizeDelta of -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  EnsurePlaced();
  const int i = static_cast<int>(axis);
  Vector2 parentSize{};
  if (RectTransform* p = parentRect()) parentSize = p->rect().size();
  Vector2 sd = sizeDelta_;
  const float span = i == 0 ? parentSize.x * (anchorMax_.x - anchorMin_.x)
                            : parentSize.y * (anchorMax_.y - anchorMin_.y);
  (i == 0 ? sd.x : sd.y) = size - span;
  SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  EnsurePlaced();
  const bool vertical = edge == RectEdge::Top || edge == RectEdge::Bottom;
  const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
  const float anchor = end ? 1.0f : 0.0f;
  Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, ap = anchoredPosition_;
  if (vertical) {
    amin.y = amax.y = anchor;
    sd.y = size;
    // From the top edge, inset 10, size 50 and pivot 0.5 give -10 - 25 = -35, so the rectangle
    // spans -60 to -10 below that edge.
    ap.y = end ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
  } else {
    amin.x = amax.x = anchor;
    sd.x = size;
    ap.x = end ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
  }
  // Compared before the fields are overwritten; a change of position alone must not count as a
  // change of size.
  const bool sizeChanged = amin != anchorMin_ || amax != anchorMax_ || sd != sizeDelta_;
  anchorMin_ = amin;
  anchorMax_ = amax;
  sizeDelta_ = sd;
  anchoredPosition_ = ap;
  ApplyPosition();
  if (sizeChanged) RectChanged();
}

}  // namespace engine::ui
