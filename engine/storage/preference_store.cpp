/*
 * Keeps one process-wide map of integers that Values() loads lazily and hands to the getters,
 * setters and Save(). Edits touch that map alone until Save() writes it out as JSON. A missing or
 * unreadable file gives an empty map; a malformed or oversized one is moved aside first. The map
 * has no lock, so calls must not overlap across threads.
 */
#include "engine/storage/preference_store.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/storage/file_io.h"

namespace engine {
namespace {

constexpr size_t kMaxFileBytes = 4 << 20;

struct Store {
  std::optional<std::string> loadedFrom;  // path the keys were read from
  std::map<std::string, int> values;
};

Store& S() {
  static Store s;
  return s;
}

// A store that is there but broken is kept as "<file>.bad" before the next save replaces it,
// so the markers in it can still be recovered by hand.
std::map<std::string, int> SetAside(const std::string& path, const std::string& problem) {
  // MoveFileAside logs the reason itself on success; this warning covers a file that stayed in
  // place.
  if (!MoveFileAside(path, "the preference store " + problem + "; starting empty"))
    Log::Warning(path + ": the preference store " + problem + "; starting empty");
  return {};
}

std::map<std::string, int> ReadFile(const std::string& path) {
  std::map<std::string, int> values;
  FileContents file = ReadWholeFile(path, kMaxFileBytes);
  if (file.status == ReadFileStatus::Missing) return values;
  if (file.status == ReadFileStatus::TooLarge) return SetAside(path, "is too large");
  if (file.status != ReadFileStatus::Ok) {
    Log::Warning(path + ": cannot read the preference store (" + file.error + "); starting empty");
    return values;
  }
  nlohmann::json doc = nlohmann::json::parse(file.bytes.begin(), file.bytes.end(), nullptr,
                                             /*allow_exceptions=*/false);
  // With exceptions off, a syntax error yields a discarded value, which also fails this test.
  if (!doc.is_object()) return SetAside(path, "is not a JSON object");
  for (const auto& [key, value] : doc.items()) {
    // Unsigned values are compared unsigned: 18446744073709551615 read as int64_t would become -1
    // and pass. One bad value rejects the whole file, keys already read included.
    if (!value.is_number_integer() ||
        (value.is_number_unsigned()
             ? value.get<uint64_t>() > INT32_MAX
             : value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX))
      return SetAside(path, "holds \"" + key + "\", which is not a 32-bit integer");
    values[key] = static_cast<int>(value.get<int64_t>());
  }
  return values;
}

std::map<std::string, int>& Values() {
  Store& s = S();
  std::string path = PreferenceStore::FilePath();
  // An empty `loadedFrom` equals no path, so first use and Reload() both land here. A changed path
  // also replaces the map, dropping unsaved edits.
  if (s.loadedFrom != path) {
    s.values = ReadFile(path);
    s.loadedFrom = path;
  }
  return s.values;
}

}  // namespace

std::string PreferenceStore::FilePath() {
  return Application::persistentDataPath() + "/prefs.json";
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  Values()[key] = value;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
  const auto& values = Values();
  auto it = values.find(key);
  return it == values.end() ? defaultValue : it->second;
}

bool PreferenceStore::HasKey(const std::string& key) {
  return Values().count(key) != 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  Values().erase(key);
}

bool PreferenceStore::Save() {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : Values()) doc[key] = value;
  std::string text = doc.dump(2) + "\n";
  return WriteFileAtomically(FilePath(),
                             std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void PreferenceStore::Reload() {
  S().loadedFrom.reset();
}

}  // namespace engine
