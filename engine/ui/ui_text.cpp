/*
 * Lays out styled text, renders the letters into a picture and draws it as one textured quad with
 * inline sprites on top. Property setters go through Changed, whose version number marks two
 * separate caches as stale: the measured size and the built picture. Each is refreshed only when
 * next asked for, so setters called in a row do not each cause a layout.
 */
#include "engine/ui/ui_text.h"

#include <cmath>
#include <optional>

#include "engine/base/application.h"
#include "engine/render/sprite_library.h"
#include "engine/text/text_raster.h"
#include "engine/text/text_system.h"
#include "engine/ui/ui_draw_context.h"

namespace engine::ui {
namespace {
std::optional<InlineSpriteSheet>& SheetSlot() {
  static std::optional<InlineSpriteSheet> sheet;
  return sheet;
}

// The styled runs of a text; without rich text the tags are shown as written.
std::vector<TextRun> Runs(const std::string& text, bool rich) {
  if (rich) return ParseRichText(text);
  TextRun run;
  run.text = text;
  return {run};
}
}  // namespace

const InlineSpriteSheet& Text::inlineSprites() {
  if (!SheetSlot()) {
    SheetSlot() = InlineSpriteSheet::Load(Application::contentPath() + "/inline_sprites.json");
  }
  return *SheetSlot();
}
void Text::SetInlineSprites(InlineSpriteSheet sheet) {
  // All texts share this sheet. Replacing it raises no text's version, so a text already built
  // keeps its sprites until something else makes it rebuild.
  SheetSlot() = std::move(sheet);
}

void Text::Changed() {
  ++contentVersion_;
  SetLayoutDirty();
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}
void Text::SetFontSize(float size) {
  // The negated test also catches NaN, which becomes 1 like 0 and negatives.
  if (!(size > 0)) size = 1;
  if (size == fontSize_) return;
  fontSize_ = size;
  Changed();
}
void Text::SetBold(bool b) {
  if (b == bold_) return;
  bold_ = b;
  Changed();
}
void Text::SetAlignment(TextAnchor a) {
  if (a == alignment_) return;
  alignment_ = a;
  Changed();
}
void Text::SetWrap(bool w) {
  if (w == wrap_) return;
  wrap_ = w;
  Changed();
}
void Text::SetRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  Changed();
}
void Text::SetLineSpacing(float s) {
  if (s == lineSpacing_) return;
  lineSpacing_ = s;
  Changed();
}
void Text::SetBestFit(bool on, float minSize, float maxSize) {
  if (minSize > maxSize) std::swap(minSize, maxSize);
  bestFit_ = on;
  minSize_ = minSize;
  maxSize_ = maxSize;
  // There is no equality test here, so even a call with unchanged values forces a new layout.
  Changed();
}

TextLayoutSettings Text::Settings(float scale, float width, float height) const {
  TextLayoutSettings s;
  s.boxWidth = width * scale;
  s.boxHeight = height * scale;
  s.fontSize = fontSize_ * scale;
  // Alpha is left out and applied when drawing, so a fade does not rebuild the picture.
  s.color = Color(color().r, color().g, color().b, 1);
  s.bold = bold_;
  // TextAnchor lists three columns per row: MiddleRight is 5, giving column 5 % 3 = 2 and row 5 /
  // 3 = 1. Reordering that enum would break this.
  const int a = static_cast<int>(alignment_);
  s.alignX = static_cast<TextAlignX>(a % 3);
  s.alignY = static_cast<TextAlignY>(a / 3);
  s.wrap = wrap_;
  s.lineSpacing = lineSpacing_;
  s.bestFit = bestFit_;
  s.minFontSize = minSize_ * scale;
  s.maxFontSize = maxSize_ * scale;
  s.sprites = &inlineSprites();
  return s;
}

TextLayout Text::Layout() const {
  const Rect r = rectTransform()->rect();
  return LayoutText(Runs(text_, richText_), Settings(1, r.width, r.height), TextSystem::Fonts());
}

float Text::preferredWidth() const {
  const Rect r = rectTransform()->rect();
  // Wrapping can make the size depend on the box width, so the width is part of the cache test.
  // preferredHeight relies on this block to refresh both sizes.
  if (measuredVersion_ != contentVersion_ || measuredWidthBox_ != r.width) {
    TextLayoutSettings s = Settings(1, r.width, 0);
    s.bestFit = false;
    const TextLayout l = LayoutText(Runs(text_, richText_), s, TextSystem::Fonts());
    preferredW_ = l.preferredWidth;
    preferredH_ = l.preferredHeight;
    measuredVersion_ = contentVersion_;
    measuredWidthBox_ = r.width;
  }
  return preferredW_;
}

float Text::preferredHeight() const {
  preferredWidth();
  return preferredH_;
}

void Text::Draw(UiDrawContext& ctx) const {
  if (text_.empty()) return;
  const Rect r = rectTransform()->rect();
  if (r.width <= 0 || r.height <= 0) return;
  // Lay out at screen resolution so the letters stay sharp at any canvas scale.
  const float scale = std::max(ctx.pixelScale().y, 0.01f);
  const Vector2 box{r.width, r.height};
  const Color baked(color().r, color().g, color().b, 1);
  if (builtVersion_ != contentVersion_ || builtScale_ != scale || builtBox_ != box ||
      builtColor_ != baked) {
    TextLayout layout =
        LayoutText(Runs(text_, richText_), Settings(scale, r.width, r.height), TextSystem::Fonts());
    // A scale that wobbles in its last bits (the text follows something moving) lays out the
    // same pixels: then the picture and its texture stay.
    TextPictureKey key = PictureKeyOf(layout);
    // An equal key leaves pictureVersion_ alone, so the stored texture is reused. The built values
    // below are saved either way, or the layout would run again on the next frame.
    if (builds_ == 0 || key != builtKey_) {
      RenderedText rendered = RenderText(layout, TextSystem::Fonts());
      picture_ = std::move(rendered.image);
      builtKey_ = std::move(key);
      ++pictureVersion_;
      ++builds_;
    }
    sprites_ = std::move(layout.sprites);
    builtVersion_ = contentVersion_;
    builtScale_ = scale;
    builtBox_ = box;
    builtColor_ = baked;
  }
  const Color tint = tintColor();
  // The picture already holds the text's rgb, so only its alpha is multiplied in: 0.5 with a tint
  // alpha of 0.8 draws at 0.4.
  const Color drawn(tint.r, tint.g, tint.b, color().a * tint.a);
  if (picture_.width > 0 && picture_.height > 0) {
    const TextureId tex = ctx.Picture(*this, pictureVersion_, picture_);
    // Dividing by scale turns pixels back into local units, hung from the top left: 60 pixels at
    // scale 2 with yMax 50 span y 20 to 50.
    const Rect area{r.x, r.yMax() - picture_.height / scale, picture_.width / scale,
                    picture_.height / scale};
    ctx.Quad(tex, area, UvRect{}, drawn);
  }
  for (const PlacedSprite& s : sprites_) {
    auto sprite = SpriteLibrary::Shared().Get(s.spriteName);
    // Sprite y counts down from the top while local y goes up: y 10 and height 20 at scale 2 with
    // yMax 50 put the bottom at 35.
    const Rect area{r.x + s.rect.x / scale, r.yMax() - (s.rect.y + s.rect.height) / scale,
                    s.rect.width / scale, s.rect.height / scale};
    // White keeps the sprite's own colours, so only the alpha follows the text.
    ctx.Quad(ctx.SpriteTexture(*sprite), area, UvRect{}, Color(1, 1, 1, drawn.a));
  }
}

}  // namespace engine::ui
