// Costs of the text path a UI label pays when its text changes: parse, layout, rasterise,
// and the one-time emoji bake of a glyph sprite.
#include <benchmark/benchmark.h>

#include "engine/text/emoji.h"
#include "engine/text/text_raster.h"
#include "engine/text/text_system.h"

namespace engine {
namespace {

// Times the stages of the text path separately on fixed strings: ParseRichText turns markup into
// runs, LayoutText places them, and RenderText rasterises the finished layout. All stages that
// need glyphs share the one font library returned by Fonts(). Because it keeps its glyphs between
// calls, the layout and RenderText benchmarks make one untimed call first and so measure the warm
// case.
const char* kUpgradeText =
    "Damage <color=orange>12</color> > <color=green>14</color>\n"
    "Fire Rate <color=orange>1.5</color> > <color=green>1.75</color>\n"
    "Attack Range <color=orange>3</color> > <color=green>3.5</color>\n";

const char* kParagraph =
    "Drag the troop onto an outpost next to the track. Carts bring essence from the hub; every "
    "box they drop pays for troops, and <b>each wave</b> grows stronger than the last. "
    "<sprite=0> coins buy <color=#FFEB04>new cards</color> in the shop between waves.";

FontLibrary& Fonts() {
  // The static initialiser makes Init run on the first call only, and before the library is
  // fetched below.
  static bool started = TextSystem::Init();
  (void)started;
  return TextSystem::Fonts();
}

void BM_ParseRichText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ParseRichText(kUpgradeText));
}
BENCHMARK(BM_ParseRichText);

void BM_LayoutParagraphWrapped(benchmark::State& state) {
  const InlineSpriteSheet sheet({"coin"});
  TextLayoutSettings s;
  s.fontSize = 36;
  s.boxWidth = 600;
  // The settings hold a pointer, so the sheet must outlive every LayoutText call that uses them.
  // Its single entry serves the paragraph's <sprite=0>.
  s.sprites = &sheet;
  const auto runs = ParseRichText(kParagraph);
  LayoutText(runs, s, Fonts());  // warm the glyph cache
  for (auto _ : state) benchmark::DoNotOptimize(LayoutText(runs, s, Fonts()));
}
BENCHMARK(BM_LayoutParagraphWrapped);

void BM_LayoutParagraphBestFit(benchmark::State& state) {
  const InlineSpriteSheet sheet({"coin"});
  TextLayoutSettings s;
  s.boxWidth = 600;
  s.boxHeight = 300;
  // No fontSize is set here: the size is to be found between 10 and 72 so that the paragraph fits
  // the 600 by 300 box.
  s.bestFit = true;
  s.minFontSize = 10;
  s.maxFontSize = 72;
  s.sprites = &sheet;
  const auto runs = ParseRichText(kParagraph);
  LayoutText(runs, s, Fonts());
  for (auto _ : state) benchmark::DoNotOptimize(LayoutText(runs, s, Fonts()));
}
BENCHMARK(BM_LayoutParagraphBestFit);

void BM_RenderUpgradeText(benchmark::State& state) {
  TextLayoutSettings s;
  s.fontSize = 36;
  // Parsing and layout happen once, outside the loop, which leaves only rasterising in the timing.
  const TextLayout layout = LayoutText(kUpgradeText, s, Fonts());
  RenderText(layout, Fonts());  // glyph bitmaps are made once
  for (auto _ : state) benchmark::DoNotOptimize(RenderText(layout, Fonts()));
}
BENCHMARK(BM_RenderUpgradeText);

void BM_RenderEmoji128(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RenderEmoji(Fonts(), "\xF0\x9F\x94\xA5", 128));
}
BENCHMARK(BM_RenderEmoji128);

}  // namespace
}  // namespace engine
