#include "battle/shop/droppable.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"

using engine::Color;

namespace {
// The engine multiplies a drawing by "_TintColor", so the highlight is written as a mix toward
// its colour by its alpha (alpha 0 leaves the graphic as drawn); the highlight itself is kept
// in "_HighlightColor".
void ApplyHighlight(engine::Material& mat, Color c) {
  mat.SetColor(Droppable::kHighlightProperty, c);
  mat.SetColor(Droppable::kTintProperty,
               Color(1 + (c.r - 1) * c.a, 1 + (c.g - 1) * c.a, 1 + (c.b - 1) * c.a, 1));
}

constexpr float kPulseMarkerFloor = 0.35f;

// The ring's alpha for a tint alpha: the tint peaks at 0.5, the ring at fully opaque.
float MarkerAlphaFor(float tintAlpha) {
  return std::clamp(tintAlpha * 2, 0.0f, 1.0f);
}
}  // namespace

Droppable::Droppable(engine::Transform* hightlightingT, engine::Transform* graphicsHolderT)
    : hightlightingTransform_(hightlightingT) {
  SetGraphicsHolder(graphicsHolderT);
}

Droppable::~Droppable() {
  if (pulse_) engine::Destroy(pulse_.get());
}

engine::Vector3 Droppable::Position() const {
  return hightlightingTransform_ ? hightlightingTransform_->position() : engine::Vector3{};
}

void Droppable::SetGraphicsHolder(engine::Transform* graphicsHolderT) {
  StopPulse();
  if (mat_) ApplyHighlight(*mat_, Color(0, 0, 0, 0));
  graphicsHolder_ = graphicsHolderT;
  mat_.reset();
  if (!graphicsHolderT) return;
  engine::Renderer* r = graphicsHolderT->GetComponent<engine::SpriteRenderer>();
  if (!r) r = graphicsHolderT->GetComponent<engine::LineRenderer>();
  if (!r) {
    engine::Log::Error("Droppable: " + graphicsHolderT->name() +
                       " has no sprite or line renderer to tint");
    return;
  }
  mat_ = r->material();
  // The highlight writes its property as it runs, so the authored colour is kept aside the
  // first time this renderer is taken; a later take (an outpost switching bases and back)
  // reads that, not a cleared tint.
  if (!mat_->HasProperty(kAuthoredHighlightProperty))
    mat_->SetColor(kAuthoredHighlightProperty, mat_->HasProperty(kHighlightProperty)
                                                   ? mat_->GetColor(kHighlightProperty)
                                                   : kDefaultHighlight);
  tintColor_ = mat_->GetColor(kAuthoredHighlightProperty);
  tintColor_.a = 0.5f;
  ApplyHighlight(*mat_, Color(0, 0, 0, 0));
}

void Droppable::StopPulse() {
  if (pulse_) engine::Destroy(pulse_.get());
  pulse_.reset();
}

void Droppable::ShowMarker(float alpha, bool snapped) {
  if (!marker_) {
    if (alpha <= 0 || !hightlightingTransform_) return;
    engine::GameObject* go =
        engine::GameObject::Create("DropMarker", hightlightingTransform_.get());
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite("ring");
    sr->sortingOrder = kMarkerOrder;
    marker_ = sr;
  }
  engine::GameObject* go = marker_->gameObject();
  go->SetActive(alpha > 0);
  if (alpha <= 0) return;
  // A fixed size on the field, whatever the owner's own scale.
  const engine::Vector3 ownerScale =
      hightlightingTransform_ ? hightlightingTransform_->lossyScale() : engine::Vector3::one();
  const float spriteWidth = std::max(marker_->localBounds().width, 0.01f);
  const float diameter = kMarkerDiameter * (snapped ? kSnappedMarkerGrowth : 1.0f);
  auto share = [&](float s) { return s != 0 ? diameter / spriteWidth / s : 1.0f; };
  go->transform()->SetLocalPosition({0, 0, 0});
  go->transform()->SetLocalScale({share(ownerScale.x), share(ownerScale.y), 1});
  marker_->color = Color(tintColor_.r, tintColor_.g, tintColor_.b, alpha);
}

void Droppable::SetDroppableStatus(bool droppableStatus, bool inRange) {
  if (!droppableStatus) {
    StopPulse();
    if (mat_) ApplyHighlight(*mat_, Color(0, 0, 0, 0));
    ShowMarker(0, false);
  } else if (inRange) {
    StopPulse();
    if (mat_) ApplyHighlight(*mat_, tintColor_);
    ShowMarker(1, true);
  } else if (!pulse_ && graphicsHolder_) {
    auto* p = graphicsHolder_->gameObject()->AddComponent<DroppablePulse>();
    p->mat = mat_;
    p->tint = tintColor_;
    if (mat_) ApplyHighlight(*mat_, Color(tintColor_.r, tintColor_.g, tintColor_.b, 0));
    ShowMarker(kPulseMarkerFloor, false);
    p->marker = marker_;
    pulse_ = p;
  }
  OnSetAsDroppable.Invoke(droppableStatus, inRange);
}

bool Droppable::isPulsing() const {
  return static_cast<bool>(pulse_);
}

Color Droppable::currentTint() const {
  return mat_ && mat_->HasProperty(kHighlightProperty) ? mat_->GetColor(kHighlightProperty)
                                                       : Color(0, 0, 0, 0);
}

void DroppablePulse::Update() {
  elapsed += engine::Time::unscaledDeltaTime();
  float half = Droppable::kPulseHalfPeriod;
  float cycle = std::fmod(elapsed, 2 * half);
  float p = cycle < half ? cycle / half : 2 - cycle / half;
  float a = engine::Evaluate(engine::Ease::InOutSine, p) * tint.a;
  if (mat) ApplyHighlight(*mat, Color(tint.r, tint.g, tint.b, a));
  // The ring never fades out wholly while pulsing: a candidate stays in sight.
  if (marker) {
    marker->gameObject()->SetActive(true);
    marker->color = Color(tint.r, tint.g, tint.b,
                          kPulseMarkerFloor + (1 - kPulseMarkerFloor) * MarkerAlphaFor(a));
  }
}
