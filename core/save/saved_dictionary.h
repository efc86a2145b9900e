#pragma once
// Dictionary of a saved record: Int32 values by Int32 or enumeration key, enumerated in the order
// keys were first added, carrying the change count and bucket-table size it is saved with.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/storage/nrbf_dictionary.h"

template <typename K>
class SavedDictionary {
 public:
  using Entry = std::pair<K, int32_t>;

  SavedDictionary() = default;
  // Restores a dictionary exactly as it was saved.
  static SavedDictionary FromSaved(std::vector<Entry> entries, int32_t version, int32_t hashSize) {
    SavedDictionary d;
    d.entries_ = std::move(entries);
    d.version_ = version;
    d.hashSize_ = hashSize;
    return d;
  }

  bool ContainsKey(K key) const { return Index(key) >= 0; }
  std::optional<int32_t> Find(K key) const {
    int i = Index(key);
    if (i < 0) return std::nullopt;
    return entries_[i].second;
  }
  int32_t GetOr(K key, int32_t fallback) const { return Find(key).value_or(fallback); }

  // Adds the key or replaces its value.
  void Set(K key, int32_t value) {
    version_ = static_cast<int32_t>(static_cast<uint32_t>(version_) + 1u);
    int i = Index(key);
    if (i >= 0) {
      entries_[i].second = value;
      return;
    }
    if (entries_.size() >= static_cast<size_t>(hashSize_)) {
      hashSize_ = engine::nrbf::GrowBucketCount(hashSize_);
    }
    entries_.emplace_back(key, value);
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<Entry>& entries() const { return entries_; }
  int32_t version() const { return version_; }
  int32_t hashSize() const { return hashSize_; }

  bool operator==(const SavedDictionary&) const = default;

 private:
  int Index(K key) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].first == key) return static_cast<int>(i);
    }
    return -1;
  }

  std::vector<Entry> entries_;
  int32_t version_ = 0;
  int32_t hashSize_ = 0;
};
