/*
 * Turns the screen size into a scale factor and passes it to a root canvas only when it differs,
 * which spares unchanged frames a new placement.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // On a log scale, double and half cancel out: 2160x960 against 1080x1920 at match 0.5 gives 1
  // and -1, blended to 0, so the factor is 1.
  const float logW = std::log2(w / referenceResolution.x);
  const float logH = std::log2(h / referenceResolution.y);
  const float blended = Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(matchWidthOrHeight));
  return std::pow(2.0f, blended);
}

void CanvasScaler::Apply() {
  if (!canvas_) canvas_ = GetComponent<Canvas>();
  if (!canvas_) return;
  const float f =
      ComputeScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  if (f == canvas_->scaleFactor() || !canvas_->isRootCanvas()) return;
  canvas_->SetScaleFactor(f);
}

}  // namespace engine::ui
