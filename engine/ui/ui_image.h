#pragma once
// A picture from the sprite table in a rectangle: stretched (simple), nine-sliced, or filled in
// part (a bar or a radial timer). Its preferred size is the sprite's own size.
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  // By name from the shared sprite table; an unknown name logs once and shows the stand-in.
  // An empty name clears the sprite (a plain colour rectangle is drawn).
  void SetSprite(const std::string& name);
  void SetSprite(std::shared_ptr<const Sprite> sprite);
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  std::string spriteName() const { return sprite_ ? sprite_->name : std::string(); }

  Type type = Type::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top,
  // 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v);  // clamped to 0..1
  // Picture pixels per canvas unit, on top of the canvas's reference.
  float pixelsPerUnitMultiplier = 1;

  // The sprite's size in canvas units (0 without a sprite).
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }
  void SetNativeSize();

  void Draw(UiDrawContext& ctx) const override;

 private:
  float spritePixelsPerUnit() const;
  Rect DrawingRect() const;
  void DrawSliced(UiDrawContext& ctx, TextureId tex) const;
  void DrawFilled(UiDrawContext& ctx, TextureId tex) const;
  std::shared_ptr<const Sprite> sprite_;
  float fillAmount_ = 1;
};

}  // namespace engine::ui
