/*
 * Brings raw samples into the form the players index directly: a positive rate and channel count,
 * whole frames, and values within [-1, 1].
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(channels),
      samples_(std::move(samples)) {
  // Has to run before the trimming below, which divides by channels_; length() later divides by
  // frequency_.
  if (frequency_ <= 0 || channels_ <= 0) {
    Log::Error("audio clip '" + name_ + "': impossible format (" + std::to_string(frequency_) +
               " Hz, " + std::to_string(channels_) + " channels); using 48000 Hz mono");
    frequency_ = 48000;
    channels_ = 1;
  }
  // A trailing partial frame cannot be played; drop it so frames() stays exact.
  samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
  // NaN is tested first because clamp would pass it through.
  for (float& s : samples_) s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int frequency, int channels,
                                                      std::span<const int16_t> samples) {
  std::vector<float> converted(samples.size());
  // Maps -32768 to exactly -1 and 32767 to just under 1, so the constructor's clamp leaves these
  // values alone.
  std::transform(samples.begin(), samples.end(), converted.begin(),
                 [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
  return std::make_shared<AudioClip>(std::move(name), frequency, channels, std::move(converted));
}

}  // namespace engine
