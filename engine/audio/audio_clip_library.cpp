/*
 * Builds the table from sound names to clips by several routes, and writes its baked form.
 * LoadFile reads a JSON table and passes the text to LoadText, which synthesises a clip for each
 * recipe; LoadNamesOnly parses the same table but makes no clips. WriteBaked saves a library as
 * WAVs plus an index, and LoadBaked reads that folder back. An unreadable table or index gives an
 * empty library.
 */
#include "engine/audio/audio_clip_library.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/audio/sound_recipe_loader.h"
#include "engine/audio/sound_synth.h"
#include "engine/audio/wav_file.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"

namespace engine {

std::string AudioClipLibrary::DefaultPath() {
  return Application::contentPath() + "/audio/sounds.json";
}

namespace {

// The sound table's text, or none (with one line) when it cannot be read.
std::optional<std::string> ReadSoundTable(const std::string& path) {
  std::string problem;
  std::optional<std::string> text = content::ReadContentText(path, problem);
  if (!text) Log::Error(problem + "; no sounds loaded");
  return text;
}

}  // namespace

AudioClipLibrary AudioClipLibrary::LoadFile(const std::string& path) {
  std::optional<std::string> text = ReadSoundTable(path);
  if (!text) return {};
  return LoadText(*text, path);
}

AudioClipLibrary AudioClipLibrary::LoadNamesOnly(const std::string& path) {
  std::optional<std::string> text = ReadSoundTable(path);
  if (!text) return {};
  AudioClipLibrary library;
  for (SoundRecipe& recipe : ParseSoundRecipes(*text, path)) {
    // A name that appears twice keeps its last recipe.
    library.entries_.insert_or_assign(std::move(recipe.name), Entry{nullptr, recipe.volume});
  }
  return library;
}

AudioClipLibrary AudioClipLibrary::LoadText(std::string_view text, const std::string& fileName) {
  AudioClipLibrary library;
  for (SoundRecipe& recipe : ParseSoundRecipes(text, fileName)) {
    // The entry is built before the name is moved out on the next line, because Synthesize needs
    // the recipe whole: its noise is seeded by name.
    Entry entry{Synthesize(recipe), recipe.volume};
    library.entries_.insert_or_assign(std::move(recipe.name), std::move(entry));
  }
  return library;
}

namespace {
constexpr const char* kBakedIndex = "sounds.index.json";

// File names of baked clips: the sound's name with anything but letters, digits, '-' and '_'
// replaced, and its place in the index to keep them apart.
std::string ClipFileName(const std::string& name, size_t place) {
  // For example, "ui/click" at place 3 becomes "3-ui_click.wav". Without the number, "a b" and
  // "a_b" would both map to "a_b.wav" and overwrite each other.
  std::string safe;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    safe += plain ? c : '_';
  }
  return std::to_string(place) + "-" + safe + ".wav";
}
}  // namespace

AudioClipLibrary AudioClipLibrary::LoadBaked(const std::string& dir, bool withClips) {
  using nlohmann::json;
  AudioClipLibrary library;
  const std::string indexPath = dir + "/" + kBakedIndex;
  std::ifstream in(indexPath, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // An index that did not open leaves the text empty. With exceptions off, empty or malformed text
  // parses to a discarded value, which is not an object, so the check below covers a missing file,
  // bad JSON and a wrong shape alike.
  const json index = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!index.is_object() || !index.contains("sounds") || !index["sounds"].is_array()) {
    Log::Error(indexPath + ": missing or not a sound index; no sounds loaded");
    return library;
  }
  for (const json& e : index["sounds"]) {
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
        !e["file"].is_string()) {
      Log::Error(indexPath + ": an entry without a name or a file was skipped");
      continue;
    }
    const std::string name = e["name"].get<std::string>();
    // An absent volume falls back to 0.7, the same default as SoundRecipe.
    Entry entry{nullptr, e.value("volume", 0.7f)};
    if (withClips) {
      std::string error;
      entry.clip = ReadWav(dir + "/" + e["file"].get<std::string>(), name, &error);
      if (!entry.clip) Log::Error(error + "; the sound \"" + name + "\" stays silent");
    }
    // The entry is stored even when its WAV failed, so the name and volume stay available.
    library.entries_.insert_or_assign(name, std::move(entry));
  }
  return library;
}

bool AudioClipLibrary::WriteBaked(const std::string& dir) const {
  using nlohmann::json;
  json list = json::array();
  size_t place = 0;
  for (const auto& [name, entry] : entries_) {
    // Places follow the map's sorted order, so the same set of names gives the same file names on
    // every bake.
    const std::string file = ClipFileName(name, place++);
    // An entry with a null clip is written as a mono WAV without samples, so that every file the
    // index lists exists.
    const AudioClip silent(name, kSynthSampleRate, 1, {});
    // The index is written only after the last clip, so a failure here leaves any earlier index as
    // it was.
    if (!WriteWav(entry.clip ? *entry.clip : silent, dir + "/" + file)) return false;
    list.push_back({{"name", name}, {"volume", entry.volume}, {"file", file}});
  }
  const std::string indexPath = dir + "/" + kBakedIndex;
  std::ofstream out(indexPath, std::ios::binary | std::ios::trunc);
  out << json{{"sounds", list}}.dump(1) << "\n";
  if (!out.good()) {
    Log::Error(indexPath + ": cannot write the sound index");
    return false;
  }
  return true;
}

const AudioClipLibrary::Entry* AudioClipLibrary::Find(std::string_view name) const {
  // The map's std::less<> compares a string_view with its keys directly, so no temporary string is
  // made.
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

AudioClipPtr AudioClipLibrary::clip(std::string_view name) const {
  const Entry* entry = Find(name);
  // Null means either an unknown name or an entry without a clip; Find tells the two apart.
  return entry ? entry->clip : nullptr;
}

std::vector<std::string> AudioClipLibrary::names() const {
  std::vector<std::string> result;
  for (const auto& [name, entry] : entries_) result.push_back(name);
  return result;
}

}  // namespace engine
