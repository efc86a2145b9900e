// Start-up cost of the game's sounds: reading the sound file and synthesising every clip.
#include <benchmark/benchmark.h>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/sound_synth.h"

namespace {

const std::string kSoundFile = std::string(HUBLINE_SOURCE_DIR) + "/content/audio/sounds.json";

void BM_LoadShippedSounds(benchmark::State& state) {
  for (auto _ : state) {
    engine::AudioClipLibrary library = engine::AudioClipLibrary::LoadFile(kSoundFile);
    benchmark::DoNotOptimize(library.size());
  }
}
BENCHMARK(BM_LoadShippedSounds)->Unit(benchmark::kMillisecond);

// One second of a held saw with a low-pass: the costliest kind of layer, per layer-second.
void BM_SynthesiseFilteredSawSecond(benchmark::State& state) {
  engine::SoundRecipe recipe;
  recipe.name = "bench";
  engine::ToneLayer layer;
  layer.wave = engine::Waveform::Saw;
  layer.notes = {220.0f};
  layer.duration = 1.0f;
  layer.lowpass = 1200.0f;
  recipe.layers = {layer};
  for (auto _ : state) benchmark::DoNotOptimize(engine::Synthesize(recipe));
}
BENCHMARK(BM_SynthesiseFilteredSawSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
