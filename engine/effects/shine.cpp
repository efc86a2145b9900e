/*
 * Sweeps a tilted band across a UI rectangle by tweening one progress number from 0 to 1. Play
 * repairs the timing fields, builds the band inside a clipping frame and, when the component is
 * active, starts an endless sequence whose tween feeds Place. Disabling ends the sequence but
 * keeps the playing flag, so enabling sweeps again from the left; Stop is what clears the flag.
 */
#include "engine/effects/shine.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/math/mathf.h"
#include "engine/tween/ease.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace engine {

void Shine::EnsureBand() {
  if (band_) return;
  ui::RectTransform* host = ui::GetRectTransform(this);
  if (!host) {
    Log::Warning("Shine on '" + gameObject()->name() + "' needs a rect transform; nothing shown");
    return;
  }
  if (!frame_) {
    // A clipping frame over the whole image, left out of any layout the image runs.
    GameObject* frame = GameObject::CreateWith<ui::RectTransform>("Shine", host);
    auto* frameRt = ui::GetRectTransform(frame);
    frameRt->SetAnchors({0, 0}, {1, 1});
    frameRt->SetSizeDelta({0, 0});
    frameRt->SetAnchoredPosition({0, 0});
    frame->AddComponent<ui::RectMask2D>();
    frame->AddComponent<ui::LayoutElement>()->SetIgnoreLayout(true);
    frame_ = frameRt;
  }
  GameObject* bandGo = GameObject::CreateWith<ui::RectTransform>("Shine band", frame_.get());
  auto* image = bandGo->AddComponent<ui::Image>();
  image->raycastTarget = false;
  band_ = image;
  // A new image has no sprite yet, so the old name is forgotten; otherwise Place would see no
  // change and skip setting it.
  bandSprite_.reset();
}

void Shine::Place(float progress) {
  progress_ = progress;
  ui::Image* image = band_.get();
  ui::RectTransform* host = ui::GetRectTransform(this);
  if (!image || !host) return;
  ui::RectTransform* rt = image->rectTransform();
  const Rect r = host->rect();
  // The height below divides by the cosine, which reaches 0 at 90 degrees; at 80 it is still about
  // 0.17.
  const float degrees = Mathf::Clamp(angle, -80.0f, 80.0f);
  const float tilt = degrees * Mathf::Deg2Rad;
  const float c = std::cos(tilt), s = std::fabs(std::sin(tilt));
  const float w = width > 0 ? width : 0;
  // Long enough to cover the full height when tilted, and started far enough out that no
  // corner of it shows at either end.
  const float h = (r.height + w * s) / c + 2;
  // With a 200 by 100 host, width 40 and angle 0, h is 102 and reach is 121, so the band starts
  // one unit clear of the edge.
  const float reach = r.width / 2 + (w * c + h * s) / 2 + 1;
  rt->SetSizeDelta({w, h});
  rt->SetLocalRotation(Quaternion::Euler(0, 0, -degrees));
  rt->SetAnchoredPosition({Mathf::Lerp(-reach, reach, progress), 0});
  image->SetColor(color);
  if (spriteName != bandSprite_) {
    image->SetSprite(spriteName);
    bandSprite_ = spriteName;
  }
}

void Shine::Play() {
  // The negated test catches NaN as well as zero and negative values.
  if (!(duration > 0)) {
    Log::Warning("Shine on '" + gameObject()->name() + "': duration " + std::to_string(duration) +
                 " is not usable; 0.6 used");
    duration = 0.6f;
  }
  if (!(delay >= 0)) {
    Log::Warning("Shine on '" + gameObject()->name() + "': delay " + std::to_string(delay) +
                 " is not usable; 0 used");
    delay = 0;
  }
  playing_ = true;
  EnsureBand();
  if (isActiveAndEnabled()) StartSweeping();
}

void Shine::StartSweeping() {
  sweep_.Kill();
  if (!band_) return;
  band_->gameObject()->SetActive(true);
  Place(0);
  // The tween holds a bare `this`, so the sweep must be killed before the component goes.
  // `duration` and `delay` are fixed here until the next start, while Place reads width, angle and
  // color at each step.
  auto cross =
      Tween::Value<float>(0, 1, duration, [this](float p) { Place(p); }).SetEase(Ease::InOutSine);
  auto seq = Tween::Sequence();
  seq.Append(cross);
  if (delay > 0) seq.AppendInterval(delay);
  seq.SetLoops(-1).SetTarget(this).SetUpdate(useUnscaledTime);
  sweep_ = seq;
}

void Shine::Stop() {
  playing_ = false;
  sweep_.Kill();
  Place(0);
  if (band_) band_->gameObject()->SetActive(false);
}

void Shine::OnEnable() {
  if (playing_) StartSweeping();
}

void Shine::OnDisable() {
  // A hidden image starts its crossing afresh when shown again.
  sweep_.Kill();
}

void Shine::OnDestroy() {
  sweep_.Kill();
}

}  // namespace engine
