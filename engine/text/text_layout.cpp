/*
 * Turns styled runs into positioned glyphs, sprites and lines. Sprite names are resolved once;
 * then, for a given base size, runs are flattened into measured items, the items are broken into
 * spans, and the spans are stacked and aligned in the box. Best fit repeats everything after the
 * name lookup at different sizes and keeps the largest layout that fits. Items point into the list
 * of resolved names, so that list must outlive them.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/log.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

// Added to the box limits, so that a line which exactly fills the box is not broken or rejected
// over a rounding error.
constexpr float kFitSlack = 0.01f;  // float sums of whole-pixel advances

struct Item {
  enum class Kind { Glyph, Sprite, Newline };
  Kind kind = Kind::Glyph;
  char32_t codepoint = 0;
  int pixelSize = 0;
  bool bold = false;
  Color color;
  // Horizontal space taken up; for a sprite it is also the side of its square. A newline keeps 0.
  float advance = 0;
  const std::string* spriteName = nullptr;

  bool IsSpace() const { return kind == Kind::Glyph && codepoint == U' '; }
};

struct Span {
  size_t begin = 0, end = 0;  // items of one line, without its newline or the space it broke at
  float width = 0;
};

// NaN and infinity have no usable rounded value, so they take the minimum size before rounding is
// tried.
int PixelSize(float size) {
  if (!std::isfinite(size)) return FontLibrary::kMinPixelSize;
  return std::clamp(static_cast<int>(std::lround(size)), FontLibrary::kMinPixelSize,
                    FontLibrary::kMaxPixelSize);
}

// Sprite names per run, looked up once so a missing sprite is reported once per layout.
std::vector<std::optional<std::string>> ResolveSprites(const std::vector<TextRun>& runs,
                                                       const InlineSpriteSheet* sheet) {
  // Has one entry per run, so run and name share an index. Text runs and unresolved sprites stay
  // empty.
  std::vector<std::optional<std::string>> names(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    if (!runs[i].sprite) continue;
    const InlineSpriteRef& ref = *runs[i].sprite;
    names[i] = sheet ? sheet->Resolve(ref) : std::nullopt;
    if (!names[i]) {
      const std::string what =
          ref.name.empty() ? "number " + std::to_string(ref.index) : "\"" + ref.name + "\"";
      Log::Warning("Rich text: no inline sprite " + what +
                   (sheet ? " in the sheet" : " (no sheet)"));
    }
  }
  return names;
}

std::vector<Item> BuildItems(const std::vector<TextRun>& runs,
                             const std::vector<std::optional<std::string>>& spriteNames,
                             const TextLayoutSettings& settings, float baseSize,
                             FontLibrary& fonts) {
  std::vector<Item> items;
  for (size_t r = 0; r < runs.size(); ++r) {
    const TextRun& run = runs[r];
    Item style;
    style.pixelSize = PixelSize(run.size.Resolve(baseSize));
    style.bold = run.bold || settings.bold;
    style.color = run.color.value_or(settings.color);
    if (run.sprite) {
      // An unresolved sprite takes up no space at all.
      if (!spriteNames[r]) continue;
      Item sprite = style;
      sprite.kind = Item::Kind::Sprite;
      sprite.spriteName = &*spriteNames[r];
      sprite.advance = static_cast<float>(fonts.Metrics(style.bold, style.pixelSize).lineHeight);
      items.push_back(sprite);
      continue;
    }
    size_t pos = 0;
    while (pos < run.text.size()) {
      Item glyph = style;
      // Decoding moves pos past the character, so skipping a carriage return below still makes
      // progress. Dropping it lets "\r\n" count as one line break.
      glyph.codepoint = DecodeUtf8(run.text, pos);
      if (glyph.codepoint == U'\r') continue;
      if (glyph.codepoint == U'\n') {
        glyph.kind = Item::Kind::Newline;
      } else {
        glyph.advance =
            static_cast<float>(fonts.Advance(glyph.bold, glyph.pixelSize, glyph.codepoint));
      }
      items.push_back(glyph);
    }
  }
  return items;
}

// Greedy breaking: at a newline always; when wrapping, before the word that would cross the
// right edge, or inside a word that is wider than the whole line.
std::vector<Span> BreakLines(const std::vector<Item>& items, float maxWidth, bool& brokeWord) {
  std::vector<Span> spans;
  Span line;
  constexpr size_t kNone = static_cast<size_t>(-1);
  size_t lastSpace = kNone;
  auto widthOf = [&](size_t from, size_t to) {
    float w = 0;
    for (size_t k = from; k < to; ++k) w += items[k].advance;
    return w;
  };
  // Ends the current line at one index and starts the next at another; the gap between them holds
  // the newline or space that is left out. The remembered space is cleared because it belongs to
  // the closed line.
  auto close = [&](size_t end, size_t nextBegin) {
    line.end = end;
    line.width = widthOf(line.begin, end);
    spans.push_back(line);
    line = Span{nextBegin, nextBegin, 0};
    lastSpace = kNone;
  };
  float width = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (item.kind == Item::Kind::Newline) {
      close(i, i + 1);
      width = 0;
      continue;
    }
    // Requiring an item already on the line gives every line at least one, so an item wider than
    // the box is placed alone instead of being broken off forever.
    if (maxWidth > 0 && i > line.begin && width + item.advance > maxWidth + kFitSlack) {
      if (item.IsSpace()) {
        close(i, i + 1);  // the space at the break is not drawn
        width = 0;
        continue;
      }
      if (lastSpace != kNone) {
        const size_t restart = lastSpace + 1;
        close(lastSpace, restart);
        // The start of the word moves down to the new line, so its width is measured again. With
        // advances of 10 and a limit of 50, "ab cdef" overflows at e: "ab" is closed at 20, "cd"
        // carries over as 20, and the line ends at 40.
        width = widthOf(restart, i);
      } else {
        brokeWord = true;
        close(i, i);
        width = 0;
      }
    }
    width += item.advance;
    if (item.IsSpace()) lastSpace = i;
  }
  // The last line is closed even when it is empty, so there is at least one span, and text ending
  // in a newline gets a blank final line.
  close(items.size(), items.size());
  return spans;
}

float NaturalWidth(const std::vector<Item>& items) {
  float widest = 0, width = 0;
  for (const Item& item : items) {
    width = item.kind == Item::Kind::Newline ? 0 : width + item.advance;
    widest = std::max(widest, width);
  }
  return widest;
}

// Relies on both alignment enums listing start, middle and end in that order, as 0, 1 and 2.
float AlignFactor(int which) {
  return which == 0 ? 0.0f : (which == 1 ? 0.5f : 1.0f);
}

// Works in two passes: the first stacks the lines from 0 to learn the total height, and the second
// shifts them for alignment and places the items.
TextLayout Place(const std::vector<Item>& items, const TextLayoutSettings& settings, float baseSize,
                 FontLibrary& fonts) {
  TextLayout out;
  out.fontSize = baseSize;
  bool brokeWord = false;
  // A limit of 0 turns wrapping off in BreakLines, leaving newlines as the sole breaks.
  const float maxWidth = settings.wrap ? settings.boxWidth : 0;
  const std::vector<Span> spans = BreakLines(items, maxWidth, brokeWord);

  const FontMetrics baseMetrics = fonts.Metrics(settings.bold, PixelSize(baseSize));
  const float spacing = std::isfinite(settings.lineSpacing) ? settings.lineSpacing : 1.0f;
  float top = 0, widest = 0;
  for (const Span& span : spans) {
    int ascent = 0, descent = 0, height = 0;
    for (size_t k = span.begin; k < span.end; ++k) {
      const FontMetrics m = fonts.Metrics(items[k].bold, items[k].pixelSize);
      // A sprite is a square of its line height resting on the descender line.
      const int itemAscent =
          items[k].kind == Item::Kind::Sprite ? m.lineHeight - m.descent : m.ascent;
      ascent = std::max(ascent, itemAscent);
      descent = std::max(descent, m.descent);
      height = std::max(height, m.lineHeight);
    }
    if (span.begin == span.end) {
      // A blank line has no items to measure, so it takes the height of the base font.
      ascent = baseMetrics.ascent, descent = baseMetrics.descent, height = baseMetrics.lineHeight;
    }
    TextLine line;
    line.width = span.width;
    line.height = static_cast<float>(std::max(height, ascent + descent));
    line.top = top;
    line.baseline = top + ascent;
    out.lines.push_back(line);
    // Spacing moves the next line but is not counted after the last one. Two lines of 20 with
    // spacing 1.5 start at 0 and 30, for a total of 50.
    top += line.height * spacing;
    widest = std::max(widest, span.width);
  }
  // Reading the last line is valid because BreakLines returns at least one span.
  const float total = out.lines.back().top + out.lines.back().height;
  out.preferredWidth = NaturalWidth(items);
  out.preferredHeight = total;
  out.width = settings.boxWidth > 0 ? settings.boxWidth : widest;
  out.height = settings.boxHeight > 0 ? settings.boxHeight : total;
  // A broken word counts as not fitting even if the box holds the text, which makes best fit go on
  // to smaller sizes.
  out.fits = !brokeWord && (settings.boxWidth <= 0 || widest <= settings.boxWidth + kFitSlack) &&
             (settings.boxHeight <= 0 || total <= settings.boxHeight + kFitSlack);

  // Text taller than its box gives a negative shift, so middle alignment spills equally over top
  // and bottom.
  const float shiftY = (out.height - total) * AlignFactor(static_cast<int>(settings.alignY));
  for (size_t l = 0; l < spans.size(); ++l) {
    TextLine& line = out.lines[l];
    line.x = (out.width - line.width) * AlignFactor(static_cast<int>(settings.alignX));
    line.top += shiftY;
    line.baseline += shiftY;
    float pen = line.x;
    for (size_t k = spans[l].begin; k < spans[l].end; ++k) {
      const Item& item = items[k];
      if (item.kind == Item::Kind::Sprite) {
        const float descent = static_cast<float>(fonts.Metrics(item.bold, item.pixelSize).descent);
        // The bottom edge sits on the descender line. With line height 34 and descent 6, the
        // square runs from 28 above the baseline to 6 below it.
        out.sprites.push_back({*item.spriteName, Rect(pen, line.baseline + descent - item.advance,
                                                      item.advance, item.advance)});
      } else {
        out.glyphs.push_back(
            {item.codepoint, pen, line.baseline, item.pixelSize, item.bold, item.color});
      }
      pen += item.advance;
    }
  }
  return out;
}

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                      FontLibrary& fonts) {
  const auto spriteNames = ResolveSprites(runs, settings.sprites);
  auto layoutAt = [&](float size) {
    return Place(BuildItems(runs, spriteNames, settings, size, fonts), settings, size, fonts);
  };
  if (!settings.bestFit) {
    float size = settings.fontSize;
    // Written as a negated comparison so that NaN is caught too.
    if (!(size > 0)) {
      Log::Warning("Text: font size " + std::to_string(size) + " is not positive; using 1");
      size = 1;
    }
    return layoutAt(size);
  }
  // Rounding the minimum up and the maximum down keeps the candidates inside the requested range:
  // 10.4 to 40.7 searches 11 to 40.
  int lo = PixelSize(std::ceil(settings.minFontSize));
  int hi = PixelSize(std::floor(settings.maxFontSize));
  if (hi < lo) {
    Log::Warning("Text: best-fit sizes " + std::to_string(settings.minFontSize) + " to " +
                 std::to_string(settings.maxFontSize) + " are reversed; using the smaller");
    lo = hi;
  }
  // Fitting only gets easier as the size drops, so search for the largest size that fits.
  TextLayout best = layoutAt(static_cast<float>(lo));
  // If even the smallest size does not fit, its layout is returned with fits still false.
  if (!best.fits) return best;
  while (lo < hi) {
    // Rounds up so that the range shrinks each time. With lo 10 and hi 11 it tries 11; rounding
    // down would try 10 again and loop without end. Throughout, best is the layout at lo.
    const int mid = lo + (hi - lo + 1) / 2;
    TextLayout trial = layoutAt(static_cast<float>(mid));
    if (trial.fits) {
      lo = mid;
      best = std::move(trial);
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

TextLayout LayoutText(std::string_view markup, const TextLayoutSettings& settings,
                      FontLibrary& fonts) {
  return LayoutText(ParseRichText(markup), settings, fonts);
}

}  // namespace engine
