#include "engine/audio/audio_clip_library.h"

#include <fstream>
#include <sstream>

#include "engine/audio/sound_recipe_loader.h"
#include "engine/audio/sound_synth.h"
#include "engine/base/application.h"
#include "engine/base/log.h"

namespace engine {

std::string AudioClipLibrary::DefaultPath() {
  return Application::contentPath() + "/audio/sounds.json";
}

AudioClipLibrary AudioClipLibrary::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error(path + ": cannot read the sound file; no sounds loaded");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), path);
}

AudioClipLibrary AudioClipLibrary::LoadText(std::string_view text, const std::string& fileName) {
  AudioClipLibrary library;
  for (SoundRecipe& recipe : ParseSoundRecipes(text, fileName)) {
    Entry entry{Synthesize(recipe), recipe.volume};
    library.entries_.insert_or_assign(std::move(recipe.name), std::move(entry));
  }
  return library;
}

const AudioClipLibrary::Entry* AudioClipLibrary::Find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

AudioClipPtr AudioClipLibrary::clip(std::string_view name) const {
  const Entry* entry = Find(name);
  return entry ? entry->clip : nullptr;
}

std::vector<std::string> AudioClipLibrary::names() const {
  std::vector<std::string> result;
  for (const auto& [name, entry] : entries_) result.push_back(name);
  return result;
}

}  // namespace engine
