/*
 * Renders a recipe into one buffer of mono samples. Synthesize fixes the buffer's size from
 * RecipeLength, lets RenderLayer and RenderNote add every sounding note into it, then applies the
 * echo, and last fades the edges and sets the level. That order matters: the echo needs the
 * finished mix, and levelling must see everything that adds to the loudness. NaturalLength works
 * out from the same timing fields where the sound would end by itself.
 */
#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {
constexpr float kEdgeFadeSeconds = 0.003f;
constexpr float kEchoFloor = 0.01f;  // echoes quieter than this are not worth keeping
// Feedback near 1 fades very slowly, so the count is bounded as well as the level.
constexpr int kMaxEchoes = 32;

// The time in seconds at which the last note of the last repeat has faded. Three notes at step
// 0.1, repeated twice every 1 s, each 0.2 s long with a 0.05 s release, end at 1 + 0.2 + 0.2 +
// 0.05 = 1.45 s.
float LayerEnd(const ToneLayer& layer) {
  const size_t steps = layer.notes.empty() ? 1 : layer.notes.size();
  const float pattern = layer.step * static_cast<float>(steps - 1);
  const float repeats = layer.every * static_cast<float>(std::max(layer.repeat, 1) - 1);
  return layer.start + repeats + pattern + layer.duration + layer.envelope.release;
}

// Counts echoes until the next would fall below the floor. With mix 0.3 and feedback 0.3 the
// levels are 0.3, 0.09, 0.027 and 0.0081, so three are kept, and a time of 0.12 s gives a tail of
// 0.36 s.
float EchoTail(const Echo& echo) {
  if (echo.time <= 0.0f || echo.mix <= 0.0f) return 0.0f;
  int echoes = 1;
  float level = echo.mix * echo.feedback;
  while (level >= kEchoFloor && echoes < kMaxEchoes) {
    ++echoes;
    level *= echo.feedback;
  }
  return echo.time * static_cast<float>(echoes);
}

// The release fades from the level reached when the hold ends, not from sustain, so a short note
// does not jump: held for 0.05 s with an attack of 0.1 s, it fades from 0.5. A zero attack or
// decay is never divided by, because its branch cannot be taken.
float EnvelopeAt(const Envelope& e, float held, float t) {
  auto heldLevel = [&](float at) {
    if (at < e.attack) return at / e.attack;
    at -= e.attack;
    if (at < e.decay) return 1.0f - (1.0f - e.sustain) * (at / e.decay);
    return e.sustain;
  };
  if (t < held) return heldLevel(t);
  if (e.release <= 0.0f) return 0.0f;
  const float fade = 1.0f - (t - held) / e.release;
  return fade > 0.0f ? heldLevel(held) * fade : 0.0f;
}

// Smooths the jump of a naive saw or square at a phase wrap, against aliasing.
double PolyBlep(double phase, double increment) {
  // Just after the wrap. At phase 0 the result is -1, which puts a saw at 0, the middle of its
  // jump, instead of -1.
  if (phase < increment) {
    const double x = phase / increment;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - increment) {
    const double x = (phase - 1.0) / increment;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

// Phase runs over [0, 1) for one cycle, and increment is the phase step per sample, which sets how
// wide the smoothing is.
double Oscillator(Waveform wave, double phase, double increment, double duty) {
  switch (wave) {
    case Waveform::Sine:
      return std::sin(2.0 * std::numbers::pi * phase);
    case Waveform::Triangle:
      return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Waveform::Saw:
      return 2.0 * phase - 1.0 - PolyBlep(phase, increment);
    case Waveform::Square: {
      double v = phase < duty ? 1.0 : -1.0;
      v += PolyBlep(phase, increment);
      // The falling edge sits at duty, so the phase is shifted to make that edge the wrap point.
      v -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), increment);
      return v;
    }
    case Waveform::Noise:
      return 0.0;
  }
  return 0.0;
}

// Small deterministic generator so that noise does not disturb the game's own random state.
struct NoiseSource {
  // Must not be 0, since the shifts and xors would then give 0 for ever; Seed ensures this.
  uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Mixes in the layer index, so two noise layers of one sound do not play the same samples.
uint32_t Seed(const std::string& name, size_t layer) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  h = (h ^ static_cast<uint32_t>(layer)) * 16777619u;
  return h == 0 ? 1u : h;
}

float LowpassCoefficient(float cutoff, int rate) {
  // A rising sweep can push the cutoff past what the rate can carry; at 48000 Hz it is held to
  // 21600 Hz.
  cutoff = std::min(cutoff, 0.45f * static_cast<float>(rate));
  return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / static_cast<float>(rate));
}

void RenderNote(const ToneLayer& layer, float pitch, size_t first, std::vector<float>& out,
                NoiseSource& noise, int rate) {
  const size_t count = static_cast<size_t>(
      std::ceil((layer.duration + layer.envelope.release) * static_cast<float>(rate)));
  const bool isNoise = layer.wave == Waveform::Noise;
  const bool sliding = layer.sweep != 0.0f;
  const bool filtering = layer.lowpass > 0.0f;
  const float held = std::max(layer.duration, 1e-6f);
  double increment = static_cast<double>(pitch) / rate;
  float a = filtering ? LowpassCoefficient(layer.lowpass, rate) : 1.0f;
  double phase = 0.0;
  float filtered = 0.0f;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    if (sliding) {
      // A sweep of -12 ends at half the pitch, 440 to 220 Hz. The min keeps the final pitch
      // through the release.
      const float slide = std::exp2(layer.sweep / 12.0f * std::min(t / held, 1.0f));
      // On noise the slide moves the filter, on a tone the pitch.
      if (isNoise && filtering) a = LowpassCoefficient(layer.lowpass * slide, rate);
      increment = static_cast<double>(pitch * slide) / rate;
    }
    float value;
    if (isNoise) {
      value = noise.Next();
    } else {
      value = static_cast<float>(Oscillator(layer.wave, phase, increment, layer.duty));
      // The phase is accumulated rather than computed from t, so a changing pitch bends the wave
      // without a jump.
      phase += increment;
      if (phase >= 1.0) phase -= std::floor(phase);
    }
    if (filtering) {
      filtered += a * (value - filtered);
      value = filtered;
    }
    out[first + i] += value * layer.gain * EnvelopeAt(layer.envelope, layer.duration, t);
  }
}

void RenderLayer(const ToneLayer& layer, size_t index, const std::string& name,
                 std::vector<float>& out, int rate) {
  static const std::vector<float> kSingleHit{1.0f};
  const std::vector<float>& notes = layer.notes.empty() ? kSingleHit : layer.notes;
  // Shared by all hits of the layer, so that repeated hits differ from one another.
  NoiseSource noise{Seed(name, index)};
  for (int r = 0; r < std::max(layer.repeat, 1); ++r) {
    for (size_t n = 0; n < notes.size(); ++n) {
      // Its step still passes, because times come from the index n.
      if (notes[n] <= 0.0f) continue;  // a rest
      const float at =
          layer.start + layer.every * static_cast<float>(r) + layer.step * static_cast<float>(n);
      const auto first = static_cast<size_t>(std::lround(at * static_cast<float>(rate)));
      if (first < out.size()) RenderNote(layer, notes[n], first, out, noise, rate);
    }
  }
}

void ApplyEcho(const Echo& echo, std::vector<float>& out, int rate) {
  if (echo.time <= 0.0f || echo.mix <= 0.0f) return;
  const auto gap = static_cast<size_t>(std::lround(echo.time * static_cast<float>(rate)));
  if (gap == 0 || gap >= out.size()) return;
  // The echoes build up apart from the dry sound, which the feedback loop must read unmixed.
  std::vector<float> wet(out.size(), 0.0f);
  for (size_t n = gap; n < out.size(); ++n) wet[n] = out[n - gap] + echo.feedback * wet[n - gap];
  for (size_t n = 0; n < out.size(); ++n) out[n] += echo.mix * wet[n];
}

void FadeEdgesAndLevel(std::vector<float>& out, float peak, int rate) {
  // At 48000 Hz this is 144 samples at each end; half the clip is the limit, so the two fades
  // never overlap.
  const size_t fade = std::min(out.size() / 2, static_cast<size_t>(kEdgeFadeSeconds * rate));
  for (size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    out[i] *= g;
    out[out.size() - 1 - i] *= g;
  }
  float loudest = 0.0f;
  for (float s : out) loudest = std::max(loudest, std::abs(s));
  if (loudest < 1e-6f) return;  // silence stays silence
  // Quiet mixes are raised as well as loud ones lowered, so layer gains set only the balance
  // between layers. A loudest sample of 2 with peak 0.8 gives a scale of 0.4.
  const float scale = std::clamp(peak, 0.0f, 1.0f) / loudest;
  for (float& s : out) s *= scale;
}
}  // namespace

// Layers sound together, so the latest end counts, not the sum.
float NaturalLength(const SoundRecipe& recipe) {
  float length = 0.0f;
  for (const ToneLayer& layer : recipe.layers) length = std::max(length, LayerEnd(layer));
  return length + EchoTail(recipe.echo);
}

float RecipeLength(const SoundRecipe& recipe) {
  const float length = recipe.length > 0.0f ? recipe.length : NaturalLength(recipe);
  return std::clamp(length, 0.0f, kMaxClipSeconds);
}

// A rate of 0 or less falls back to the default. Notes running past the buffer are cut there.
AudioClipPtr Synthesize(const SoundRecipe& recipe, int sampleRate) {
  if (sampleRate <= 0) sampleRate = kSynthSampleRate;
  const auto frames =
      static_cast<size_t>(std::lround(RecipeLength(recipe) * static_cast<float>(sampleRate)));
  std::vector<float> out(frames, 0.0f);
  for (size_t i = 0; i < recipe.layers.size(); ++i) {
    RenderLayer(recipe.layers[i], i, recipe.name, out, sampleRate);
  }
  ApplyEcho(recipe.echo, out, sampleRate);
  FadeEdgesAndLevel(out, recipe.peak, sampleRate);
  return std::make_shared<AudioClip>(recipe.name, sampleRate, 1, std::move(out));
}

}  // namespace engine
