#pragma once
// The platform's key-value store of integers, kept in "prefs.json" in the persistent data folder.
// Changes live in memory until Save(); the file is read on first use.
#include <string>

namespace engine {

class PreferenceStore {
 public:
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  // Writes every key to the file (atomically). False when the write failed.
  static bool Save();
  // Drops unsaved changes; the file is read again on next use (for a changed data folder).
  static void Reload();
  static std::string FilePath();
};

}  // namespace engine
