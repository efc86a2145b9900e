/*
 * Synthesizes small recipes and measures the samples that come out. Helpers build layers and
 * recipes with most fields at their defaults, and two measuring functions, sign changes for pitch
 * and largest magnitude for level, stand in for listening. Levels are set by the recipe's peak
 * after the layers are mixed, so expected loudness is compared with that peak or with another part
 * of the same clip.
 */
#include "engine/audio/sound_synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr int kRate = 48000;

// Fields not set here keep their defaults, among them a release of 0.05 s that makes a clip longer
// than its duration.
ToneLayer Tone(Waveform wave, std::vector<float> notes, float duration) {
  ToneLayer layer;
  layer.wave = wave;
  layer.notes = std::move(notes);
  layer.duration = duration;
  return layer;
}

// A held tone at full level, for pitch measurements.
ToneLayer Held(Waveform wave, float hz, float duration) {
  ToneLayer layer = Tone(wave, {hz}, duration);
  // Full sustain with no attack, decay or release: the tone keeps one level and the clip ends
  // exactly at its duration.
  layer.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  return layer;
}

// The name seeds the noise, so recipes built here share the same noise unless a test renames one.
SoundRecipe Recipe(std::vector<ToneLayer> layers) {
  SoundRecipe recipe;
  recipe.name = "test";
  recipe.layers = std::move(layers);
  return recipe;
}

// Counts sign changes between neighbouring samples in the given seconds, with zero counted as
// positive. The loop starts one past the first sample because it looks back by one.
int ZeroCrossings(const AudioClip& clip, float from, float to) {
  const auto& s = clip.samples();
  const size_t a = static_cast<size_t>(from * clip.frequency());
  const size_t b = std::min(s.size(), static_cast<size_t>(to * clip.frequency()));
  int crossings = 0;
  for (size_t i = a + 1; i < b; ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
  return crossings;
}

// The huge default end is cut to the clip's size, so leaving it out measures to the end. An empty
// span gives 0.
float Peak(const AudioClip& clip, float from = 0.0f, float to = 1e9f) {
  const auto& s = clip.samples();
  const size_t a = static_cast<size_t>(from * clip.frequency());
  const size_t b = std::min(s.size(), static_cast<size_t>(to * clip.frequency()));
  float peak = 0.0f;
  for (size_t i = a; i < b; ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

TEST(SoundSynthTest, LengthFollowsNotesReleasesRepeatsAndEchoes) {
  struct Case {
    const char* what;
    SoundRecipe recipe;
    float expected;
  };
  // This is the base case: 0.1 + 0.05 = 0.15 s. The variants below shift or repeat it. The last
  // note of the run starts at 0.2 and ends at 0.35, and the third pass of the pattern starts at
  // 2.0 and ends at 2.15.
  ToneLayer note = Tone(Waveform::Sine, {440.0f}, 0.1f);  // release 0.05 by default
  ToneLayer run = note;
  run.notes = {440.0f, 0.0f, 660.0f};  // a rest still takes its step
  run.step = 0.1f;
  ToneLayer late = note;
  late.start = 0.5f;
  ToneLayer pattern = note;
  pattern.repeat = 3;
  pattern.every = 1.0f;
  SoundRecipe echoed = Recipe({note});
  // Echoes at 0.5, 0.25, ... of the sound stay at 1% or more six times, 0.1 s apart.
  echoed.echo = {0.1f, 0.5f, 0.5f};
  SoundRecipe fixed = Recipe({note});
  fixed.length = 2.0f;
  ToneLayer endless = note;
  // Without the cap the last pass would start at 99 s and end at 99.15 s.
  endless.repeat = 100;
  endless.every = 1.0f;

  const Case cases[] = {
      {"one note", Recipe({note}), 0.15f},
      {"run with a rest", Recipe({run}), 0.35f},
      {"late start", Recipe({late}), 0.65f},
      {"repeated pattern", Recipe({pattern}), 2.15f},
      {"longest layer wins", Recipe({note, late}), 0.65f},
      {"echo tail", echoed, 0.75f},
      {"fixed length", fixed, 2.0f},
      {"capped", Recipe({endless}), kMaxClipSeconds},
      {"no layers", Recipe({}), 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(RecipeLength(c.recipe), c.expected, 1e-4f);
    AudioClipPtr clip = Synthesize(c.recipe, kRate);
    // The predicted length and the synthesized clip must agree to the frame. Rounding absorbs
    // float error in the product: 0.15 s is 7200 frames.
    EXPECT_EQ(clip->frames(), static_cast<size_t>(std::lround(c.expected * kRate)));
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), kRate);
  }
}

TEST(SoundSynthTest, EveryWaveformSoundsAtItsPitchWithinThePeak) {
  for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
    SCOPED_TRACE(static_cast<int>(wave));
    AudioClipPtr clip = Synthesize(Recipe({Held(wave, 440.0f, 1.0f)}), kRate);
    // Two crossings a cycle.
    EXPECT_NEAR(ZeroCrossings(*clip, 0.0f, 1.0f), 880, 6);
    // The recipe sets no peak, so this is the default level.
    EXPECT_NEAR(Peak(*clip), 0.8f, 1e-4f);
  }
}

TEST(SoundSynthTest, SweepSlidesThePitchOverTheHeldTime) {
  ToneLayer layer = Held(Waveform::Sine, 220.0f, 1.0f);
  // The sweep is in semitones and is spread over the duration, so 220 Hz reaches 440 Hz just as
  // the tone ends.
  layer.sweep = 12.0f;  // one octave up
  AudioClipPtr clip = Synthesize(Recipe({layer}), kRate);
  const int early = ZeroCrossings(*clip, 0.0f, 0.1f);
  const int late = ZeroCrossings(*clip, 0.9f, 1.0f);
  EXPECT_NEAR(early, 45, 3);  // about 227 Hz on average over the first tenth
  EXPECT_NEAR(late, 86, 3);   // about 430 Hz near the end
}

// Three layers at full level could add up to well over 1. The mix is scaled as a whole, and two
// peaks show that the result follows the recipe's setting.
TEST(SoundSynthTest, ChordsAreLevelledToThePeakAndNeverClip) {
  SoundRecipe loud =
      Recipe({Held(Waveform::Square, 220.0f, 0.5f), Held(Waveform::Saw, 330.0f, 0.5f),
              Held(Waveform::Square, 440.0f, 0.5f)});
  for (float peak : {1.0f, 0.5f}) {
    loud.peak = peak;
    AudioClipPtr clip = Synthesize(loud, kRate);
    EXPECT_NEAR(Peak(*clip), peak, 1e-4f);
  }
}

TEST(SoundSynthTest, ClipsStartAndEndAtSilence) {
  // A held square at full level would start and stop on a click without the edge fades.
  AudioClipPtr clip = Synthesize(Recipe({Held(Waveform::Square, 300.0f, 0.2f)}), kRate);
  ASSERT_GT(clip->frames(), 0u);
  EXPECT_EQ(clip->samples().front(), 0.0f);
  EXPECT_EQ(clip->samples().back(), 0.0f);
  // Half a millisecond is 24 frames. A level still under 0.2 there shows a ramp, where a bare
  // square would already stand at 0.8; the next check shows that the fades leave the middle alone.
  EXPECT_LT(Peak(*clip, 0.0f, 0.0005f), 0.2f);
  EXPECT_GT(Peak(*clip, 0.01f, 0.19f), 0.79f);
}

// With rests alone the mix has peak 0, and scaling by peak / 0 would give NaN. NaN is not equal to
// 0, so the comparison below would catch it.
TEST(SoundSynthTest, RestsAloneGiveSilenceNotNaN) {
  AudioClipPtr clip = Synthesize(Recipe({Tone(Waveform::Sine, {0.0f, 0.0f}, 0.1f)}), kRate);
  ASSERT_GT(clip->frames(), 0u);
  for (float s : clip->samples()) ASSERT_EQ(s, 0.0f);
}

TEST(SoundSynthTest, EchoRepeatsTheSoundAfterItsDelay) {
  ToneLayer click = Tone(Waveform::Sine, {1000.0f}, 0.02f);
  // Without a release the click ends at 0.02 s, which leaves a silent gap before the echo at 0.2
  // s.
  click.envelope.release = 0.0f;
  SoundRecipe recipe = Recipe({click});
  // No feedback means a single echo, at half the level of the dry sound.
  recipe.echo = {0.2f, 0.0f, 0.5f};
  AudioClipPtr clip = Synthesize(recipe, kRate);
  const float dry = Peak(*clip, 0.0f, 0.02f);
  EXPECT_LT(Peak(*clip, 0.05f, 0.19f), 1e-6f);
  // Compared with the dry part of the same clip, because levelling changes both by the same
  // factor.
  EXPECT_NEAR(Peak(*clip, 0.2f, 0.22f), dry * 0.5f, dry * 0.05f);
}

TEST(SoundSynthTest, NoiseIsRepeatableAndSeededByName) {
  ToneLayer noise = Tone(Waveform::Noise, {}, 0.1f);
  SoundRecipe a = Recipe({noise});
  SoundRecipe b = a;
  b.name = "other";
  EXPECT_EQ(Synthesize(a)->samples(), Synthesize(a)->samples());
  EXPECT_NE(Synthesize(a)->samples(), Synthesize(b)->samples());
  // Two silent clips would also be equal, so the noise must be shown to sound.
  EXPECT_GT(Peak(*Synthesize(a)), 0.5f);
}

TEST(SoundSynthTest, LowpassDarkensNoise) {
  ToneLayer bright = Tone(Waveform::Noise, {}, 0.5f);
  bright.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  // A copy with the same seed: both clips start from the same noise and differ by the filter
  // alone.
  ToneLayer dark = bright;
  dark.lowpass = 200.0f;
  const int brightCrossings = ZeroCrossings(*Synthesize(Recipe({bright})), 0.0f, 0.5f);
  const int darkCrossings = ZeroCrossings(*Synthesize(Recipe({dark})), 0.0f, 0.5f);
  EXPECT_LT(darkCrossings * 5, brightCrossings);
}

}  // namespace
}  // namespace engine
