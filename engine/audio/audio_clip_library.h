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

  // Clips baked ahead of the game: `dir` holds sounds.index.json (name, volume and file of each
  // sound) and one WAV per sound. With `withClips` false only the names and volumes are read
  // and every clip stays null (a run with no sound device needs no samples). A missing index
  // gives an empty library and one log line; a broken WAV leaves that one clip null.
  static AudioClipLibrary LoadBaked(const std::string& dir, bool withClips);
  // The names and volumes of the sound file's recipes with every clip null: nothing is made.
  static AudioClipLibrary LoadNamesOnly(const std::string& path);
  // Writes every clip as a WAV plus the index into `dir`. False (after a log line) on failure.
  bool WriteBaked(const std::string& dir) const;

  // nullptr for a name the file does not hold.
  const Entry* Find(std::string_view name) const;
  AudioClipPtr clip(std::string_view name) const;
  std::vector<std::string> names() const;
  size_t size() const { return entries_.size(); }

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
