#pragma once
// Clips as WAV files of 32-bit float samples, so a clip read back is the clip written.
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// False (after one log line) when the file cannot be written.
bool WriteWav(const AudioClip& clip, const std::string& path);
// Null when the file is missing or is not a float or 16-bit PCM WAV; `error` says why.
AudioClipPtr ReadWav(const std::string& path, std::string name, std::string* error = nullptr);

}  // namespace engine
