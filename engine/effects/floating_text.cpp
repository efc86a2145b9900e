/*
 * Runs one label's life. Spawning takes a label from the shared layer and shows it; showing cleans
 * the style, lays out the text and starts a linear tween from 0 to 1. Each tween step sets
 * position and alpha from that one progress value. Completion and an early finish both end in the
 * same function, which passes the label to its callback or, without one, destroys its object.
 */
#include "engine/effects/floating_text.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/effects/floating_text_layer.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"

namespace engine {
namespace {

// An impossible value gets one line and the default in its place.
float Checked(float value, float fallback, bool (*ok)(float), const char* field) {
  if (ok(value)) return value;
  Log::Warning(std::string("Floating text: ") + field + " " + std::to_string(value) +
               " is not usable; " + std::to_string(fallback) + " used");
  return fallback;
}

// Each bad number is replaced on its own: a fadeStart of 1.5 becomes 0.35 while the other values
// stay. NaN fails the fraction test because its comparisons are false. A negative rise is accepted
// and makes the label sink.
FloatingTextStyle Sanitised(const FloatingTextStyle& in) {
  const FloatingTextStyle d;
  FloatingTextStyle s = in;
  auto positive = [](float v) { return v > 0 && std::isfinite(v); };
  auto finite = [](float v) { return std::isfinite(v); };
  auto fraction = [](float v) { return v >= 0 && v <= 1; };
  s.size = Checked(s.size, d.size, positive, "size");
  s.duration = Checked(s.duration, d.duration, positive, "duration");
  s.rise = Checked(s.rise, d.rise, finite, "rise");
  s.fadeStart = Checked(s.fadeStart, d.fadeStart, fraction, "fadeStart");
  return s;
}

}  // namespace

FloatingText* FloatingText::Spawn(const FloatingTextStyle& style, Vector3 worldPosition,
                                  std::string text) {
  FloatingText* label = FloatingTextLayer::Get().Take();
  label->Show(std::move(text), worldPosition, style);
  return label;
}

FloatingText* FloatingText::Spawn(const FloatingTextStyle& style, Vector3 worldPosition,
                                  int number) {
  return Spawn(style, worldPosition, std::to_string(number));
}

ui::Text* FloatingText::label() const {
  return gameObject()->GetComponent<ui::Text>();
}

void FloatingText::Show(std::string text, Vector3 worldPosition, const FloatingTextStyle& style) {
  // Stops an earlier run first, so that two tweens do not drive the same label.
  tween_.Kill();
  style_ = Sanitised(style);
  start_ = worldPosition;
  ui::Text* t = gameObject()->GetOrAddComponent<ui::Text>();
  ui::RectTransform* rt = ui::GetRectTransform(this);
  // Letters are laid out in the canvas's units, so the world size is divided by its scale.
  const float parentScale = rt && rt->parent() ? std::fabs(rt->parent()->lossyScale().y) : 1;
  // Under a parent scaled to 0.01, a world size of 0.5 needs a font size of 50. A zero scale
  // counts as 1 to avoid dividing by zero.
  const float fontSize = style_.size / (parentScale > 0 ? parentScale : 1);
  t->raycastTarget = false;
  t->SetWrap(false);
  t->SetAlignment(ui::TextAnchor::MiddleCenter);
  t->SetBold(style_.bold);
  t->SetFontSize(fontSize);
  t->SetColor(style_.color);
  t->SetText(std::move(text));
  // Sized only after the font and text are set, since the preferred width depends on them. At font
  // size 50 the box is 25 wider than the text and 80 high.
  if (rt) {
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    // A box just around the letters keeps the drawn picture small.
    rt->SetSizeDelta({t->preferredWidth() + fontSize * 0.5f, fontSize * 1.6f});
  }
  // Sets the starting place and alpha now, so a reused label does not keep those from its last run
  // until the tween's first step.
  Apply(0);
  tween_ = Tween::Value<float>(0, 1, style_.duration, [this](float v) { Apply(v); })
               .SetEase(Ease::Linear)
               .SetTarget(this)
               .OnComplete([this] { Done(); });
}

void FloatingText::Apply(float t) {
  progress_ = t;
  // Quick at first, slowing at the top; full strength, then a straight fade to nothing.
  const float climb = Evaluate(Ease::OutCubic, t);
  // Measured from the stored start, so steps do not add up errors. With a rise of 1, the label is
  // already 0.875 up at half time.
  transform()->SetPosition(start_ + Vector3{0, style_.rise * climb, 0});
  const float fadeSpan = 1 - style_.fadeStart;
  // With fadeStart 0.35, alpha is 1 up to t = 0.35, 0.5 at t = 0.675 and 0 at t = 1.
  const float alpha =
      t <= style_.fadeStart ? 1 : (fadeSpan > 0 ? 1 - (t - style_.fadeStart) / fadeSpan : 0);
  // Scales the style's own alpha, so a translucent colour fades from its own strength; the clamp
  // stops rounding from going below zero.
  if (ui::Text* text = label()) text->SetAlpha(style_.color.a * std::max(0.0f, alpha));
}

void FloatingText::Finish() {
  tween_.Kill();
  Done();
}

void FloatingText::Done() {
  if (!alive()) return;
  // Brings a label that was finished early to its end state before it is handed over.
  Apply(1);
  if (onFinished) {
    onFinished(*this);
  } else {
    Destroy(gameObject());
  }
}

void FloatingText::OnDestroy() {
  // The tween's callbacks hold a plain pointer to this label, so they must not run after it is
  // gone.
  tween_.Kill();
}

}  // namespace engine
