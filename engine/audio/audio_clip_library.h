#pragma once
// Every sound of the game by name, synthesised once from the sound file at start-up.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioClipLibrary {
 public:
  struct Entry {
    AudioClipPtr clip;
    float volume;  // the authored volume to play it at
  };

  // The game's sound file: audio/sounds.json in the content folder.
  static std::string DefaultPath();
  // A missing or broken file gets one log line and gives an empty library; a broken entry
  // gives a silent clip under its name (see ParseSoundRecipes).
  static AudioClipLibrary LoadFile(const std::string& path);
  static AudioClipLibrary LoadText(std::string_view text, const std::string& fileName);

  // nullptr for a name the file does not hold.
  const Entry* Find(std::string_view name) const;
  AudioClipPtr clip(std::string_view name) const;
  std::vector<std::string> names() const;
  size_t size() const { return entries_.size(); }

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
