/*
 * Draws the picture as a grid of equal quads, with the counts taken from the material's tiling, or
 * one by one without a material.
 */
#include "menu/skill/tiled_image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_draw_context.h"

engine::Material& TiledImage::material() {
  if (!material_) material_ = std::make_shared<engine::Material>("Tiled");
  return *material_;
}

void TiledImage::Draw(engine::ui::UiDrawContext& ctx) const {
  const engine::Vector4 tiling =
      material_ ? material_->GetVector("_Tiling") : engine::Vector4{1, 1, 0, 0};
  // A broken tiling draws the picture once; a huge one is held to a sane number of copies.
  auto copies = [](float v) {
    // Rounding comes before the limits: 1.5 gives 2 copies, 0.4 gives 1 and 200 gives 64.
    return std::isfinite(v) ? std::clamp(static_cast<int>(std::lround(v)), 1, 64) : 1;
  };
  const int across = copies(tiling.x), up = copies(tiling.y);
  const engine::TextureId tex = sprite() ? ctx.SpriteTexture(*sprite()) : engine::kNoTexture;
  const engine::Rect r = rectTransform()->rect();
  // A rectangle 1080 wide with 2 copies across gets cells of 540.
  const float w = r.width / static_cast<float>(across), h = r.height / static_cast<float>(up);
  for (int iy = 0; iy < up; ++iy)
    for (int ix = 0; ix < across; ++ix)
      ctx.Quad(
          tex,
          engine::Rect{r.x + w * static_cast<float>(ix), r.y + h * static_cast<float>(iy), w, h},
          engine::UvRect{}, drawColor());
}
