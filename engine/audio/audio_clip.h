#pragma once
// A piece of sound held in memory: interleaved float samples in [-1, 1].
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // A clip with no frames is valid and silent. A non-positive rate or channel count is
  // impossible input: it is logged and replaced by 48000 Hz mono.
  AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);
  // Converts int16 PCM (full scale 32768) to float.
  static std::shared_ptr<const AudioClip> FromInt16(std::string name, int frequency, int channels,
                                                    std::span<const int16_t> samples);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Sample frames (one sample per channel each).
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  // Length in seconds.
  float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }
  const std::vector<float>& samples() const { return samples_; }

 private:
  std::string name_;
  int frequency_;
  int channels_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
