/*
 * Draws a sprite, or a plain colour without one, into the object's rectangle and reports the
 * sprite's size to layout. Draw picks the path by type: one stretched quad, a grid of up to nine
 * quads, or a partial quad or fan for a fill. The pixel-to-unit ratio from spritePixelsPerUnit
 * serves both the preferred size and the sliced borders, so the two stay in step.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw_context.h"

namespace engine::ui {

void Image::SetSprite(const std::string& name) {
  if (name.empty()) {
    SetSprite(std::shared_ptr<const Sprite>{});
    return;
  }
  SetSprite(SpriteLibrary::Shared().Get(name));
}

// The preferred size comes from the sprite, so a new one needs a new layout; setting the same
// pointer again costs nothing.
void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  SetLayoutDirty();
}

void Image::SetFillAmount(float v) {
  // NaN counts as empty, so it can't reach the angles and step count in DrawFilled.
  fillAmount_ = std::isnan(v) ? 0 : Mathf::Clamp01(v);
}

// Sprite pixels per canvas unit. With 200 on the sprite, a reference of 100 and a multiplier of 1
// the result is 2, so a 64-pixel sprite prefers 32 units. Values of zero or less on the sprite or
// multiplier fall back to 100 and 1.
float Image::spritePixelsPerUnit() const {
  const float spritePpu = sprite_ && sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100;
  const Canvas* c = canvas();
  const float ref = c ? c->referencePixelsPerUnit : 100;
  return spritePpu / ref * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1);
}

float Image::preferredWidth() const {
  return sprite_ ? sprite_->width() / spritePixelsPerUnit() : 0;
}
float Image::preferredHeight() const {
  return sprite_ ? sprite_->height() / spritePixelsPerUnit() : 0;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite_ || !rt) return;
  // With both anchors together, the size delta is the whole size and no longer adds to a stretched
  // parent span.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({preferredWidth(), preferredHeight()});
}

// Shrinks one side to keep the sprite's ratio and shares out the spare room by the pivot. A
// 200x100 sprite in a 100x100 rectangle gets height 50, and a pivot y of 0.5 moves it up 25.
Rect Image::DrawingRect() const {
  Rect r = rectTransform()->rect();
  if (!preserveAspect || !sprite_ || sprite_->width() <= 0 || sprite_->height() <= 0) return r;
  const float spriteRatio = static_cast<float>(sprite_->width()) / sprite_->height();
  if (r.height <= 0 || r.width <= 0) return r;
  const float rectRatio = r.width / r.height;
  const Vector2 pivot = rectTransform()->pivot();
  if (spriteRatio > rectRatio) {
    const float h = r.width / spriteRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    const float w = r.height * spriteRatio;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

void Image::Draw(UiDrawContext& ctx) const {
  const TextureId tex = sprite_ ? ctx.SpriteTexture(*sprite_) : kNoTexture;
  switch (type) {
    case Type::Sliced:
      // Without a border there is nothing to slice, so the sprite is stretched like a simple one.
      if (sprite_ && sprite_->border.any()) {
        DrawSliced(ctx, tex);
        return;
      }
      break;
    case Type::Filled:
      DrawFilled(ctx, tex);
      return;
    case Type::Simple:
      break;
  }
  ctx.Quad(tex, DrawingRect(), UvRect{}, drawColor());
}

void Image::DrawSliced(UiDrawContext& ctx, TextureId tex) const {
  const Rect r = rectTransform()->rect();
  const SliceBorder& b = sprite_->border;
  const float ppu = spritePixelsPerUnit();
  float l = b.left / ppu, rr = b.right / ppu, bt = b.bottom / ppu, tp = b.top / ppu;
  // Edges wider than the rectangle shrink evenly.
  if (l + rr > r.width && l + rr > 0) {
    // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the centre
    // column has no width.
    const float k = r.width / (l + rr);
    l *= k;
    rr *= k;
  }
  if (bt + tp > r.height && bt + tp > 0) {
    const float k = r.height / (bt + tp);
    bt *= k;
    tp *= k;
  }
  const float w = static_cast<float>(sprite_->width()), h = static_cast<float>(sprite_->height());
  const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bt, r.yMax() - tp, r.yMax()};
  // Texture cuts use the full border pixels even when the edges were shrunk, so the border art is
  // squeezed, not cropped.
  const float us[4] = {0, b.left / w, 1 - b.right / w, 1};
  const float vs[4] = {1, 1 - b.bottom / h, b.top / h, 0};  // v runs down the picture
  for (int iy = 0; iy < 3; ++iy) {
    for (int ix = 0; ix < 3; ++ix) {
      if (ix == 1 && iy == 1 && !fillCenter) continue;
      // Collapsed columns and rows are skipped.
      if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
      const Vector2 pos[4] = {
          {xs[ix], ys[iy]}, {xs[ix + 1], ys[iy]}, {xs[ix + 1], ys[iy + 1]}, {xs[ix], ys[iy + 1]}};
      const Vector2 uv[4] = {
          {us[ix], vs[iy]}, {us[ix + 1], vs[iy]}, {us[ix + 1], vs[iy + 1]}, {us[ix], vs[iy + 1]}};
      ctx.Quad(tex, pos, uv, drawColor());
    }
  }
}

void Image::DrawFilled(UiDrawContext& ctx, TextureId tex) const {
  if (fillAmount_ <= 0) return;
  const Rect r = DrawingRect();
  const Color col = drawColor();
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    Rect part = r;
    UvRect uv;
    const float f = fillAmount_;
    if (fillMethod == FillMethod::Horizontal) {
      part.width = r.width * f;
      // The texture range is cut along with the rectangle, so the picture is revealed, not
      // squeezed. At f = 0.25 from the right, a width of 100 shows its last 25 units with u from
      // 0.75 to 1.
      if (fillOrigin == 1) part.x = r.xMax() - part.width;
      uv.u0 = fillOrigin == 1 ? 1 - f : 0;
      uv.u1 = fillOrigin == 1 ? 1 : f;
    } else {
      part.height = r.height * f;
      if (fillOrigin == 1) part.y = r.yMax() - part.height;
      uv.v0 = fillOrigin == 1 ? 0 : 1 - f;
      uv.v1 = fillOrigin == 1 ? f : 1;
    }
    ctx.Quad(tex, part, uv, col);
    return;
  }
  // Radial: a fan from the centre, swept from the origin side, its rim on the rectangle.
  const Vector2 c = r.center();
  const float startAngle[4] = {-90, 0, 90, 180};  // degrees, counter-clockwise from +x
  const float start = startAngle[std::clamp(fillOrigin, 0, 3)] * Mathf::Deg2Rad;
  const float sweep = 2 * Mathf::PI * fillAmount_ * (fillClockwise ? -1.0f : 1.0f);
  // A full turn has 64 steps and a quarter has 16, both 5.625 degrees each; tiny fills still get
  // 4.
  const int steps = std::max(4, static_cast<int>(std::ceil(64 * fillAmount_)));
  auto rim = [&](float a) {
    const float dx = std::cos(a), dy = std::sin(a);
    // Scale the unit direction until it meets the square around the centre, then stretch.
    const float m = std::max(std::fabs(dx), std::fabs(dy));
    return Vector2{c.x + dx / m * r.width / 2, c.y + dy / m * r.height / 2};
  };
  auto uvOf = [&](Vector2 p) {
    return Vector2{r.width > 0 ? (p.x - r.x) / r.width : 0,
                   r.height > 0 ? 1 - (p.y - r.y) / r.height : 0};
  };
  std::vector<UiVertex> verts;
  std::vector<int> idx;
  verts.push_back({c, uvOf(c), col});
  for (int i = 0; i <= steps; ++i) {
    const Vector2 p = rim(start + sweep * i / steps);
    verts.push_back({p, uvOf(p), col});
    if (i > 0) {
      // Vertex 0 is the centre and rim point i sits at index i + 1, so each triangle joins the
      // centre to the previous and current rim points.
      idx.push_back(0);
      idx.push_back(i);
      idx.push_back(i + 1);
    }
  }
  ctx.Triangles(tex, verts, idx);
}

}  // namespace engine::ui
