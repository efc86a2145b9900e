#pragma once
// A text in a rectangle: rich-text markup (on by default), size, colour, bold, alignment,
// wrapping and best fit. Laid out with the game's fonts and drawn from a picture that is made
// again only when the content, the box or the screen scale changes.
#include <string>

#include "engine/base/image.h"
#include "engine/text/inline_sprite_sheet.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_raster.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  // The inline pictures of "<sprite=N>" tags: content/inline_sprites.json, read at first use.
  static const InlineSpriteSheet& inlineSprites();
  static void SetInlineSprites(InlineSpriteSheet sheet);

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  bool bold() const { return bold_; }
  void SetBold(bool b);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  bool wrap() const { return wrap_; }
  void SetWrap(bool w);
  bool richText() const { return richText_; }
  void SetRichText(bool on);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  bool bestFit() const { return bestFit_; }
  void SetBestFit(bool on, float minSize = 10, float maxSize = 40);
  float bestFitMinSize() const { return minSize_; }
  float bestFitMaxSize() const { return maxSize_; }

  // Unwrapped width and the height at the rectangle's width, in canvas units.
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }

  // The layout in the current rectangle (canvas units, y down from the top-left).
  TextLayout Layout() const;

  void Draw(UiDrawContext& ctx) const override;
  // Pictures made so far (for tests: a text drawn twice unchanged makes one).
  int pictureBuilds() const { return builds_; }

 private:
  TextLayoutSettings Settings(float scale, float width, float height) const;
  void Changed();
  std::string text_;
  float fontSize_ = 32;
  bool bold_ = false;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  bool richText_ = true;
  float lineSpacing_ = 1;
  bool bestFit_ = false;
  float minSize_ = 10, maxSize_ = 40;
  uint64_t contentVersion_ = 1;

  // Cache of the drawn picture.
  mutable uint64_t builtVersion_ = 0;
  mutable float builtScale_ = 0;
  mutable Vector2 builtBox_{};
  mutable Color builtColor_{};
  mutable engine::Image picture_;
  mutable TextPictureKey builtKey_;
  mutable std::vector<PlacedSprite> sprites_;
  mutable uint64_t pictureVersion_ = 0;
  mutable int builds_ = 0;
  // Cache of the preferred size.
  mutable uint64_t measuredVersion_ = 0;
  mutable float measuredWidthBox_ = -1;
  mutable float preferredW_ = 0, preferredH_ = 0;
};

}  // namespace engine::ui
