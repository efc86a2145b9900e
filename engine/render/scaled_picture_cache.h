#pragma once
// Ready-sized copies of picture regions for the software canvas, so a sprite drawn at the same
// size frame after frame is resampled once. A source whose drawn size keeps changing (a scale
// tween) is not resampled each frame: a size it had not been asked for before is drawn from a
// copy at the next size step above (steps about 9% apart); a size asked for a second time (the
// tween ended there, or it comes round again) gets its exact copy.
// Copies go least recently used first: past a byte cap, or when unused for a few seconds.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/render/soft_canvas.h"

namespace engine {

class ScaledPictureCache {
 public:
  struct Key {
    int texture = 0, flips = 0;  // flips: 1 left-right, 2 upside down
    int srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
    int width = 0, height = 0;  // the size drawn
    bool operator==(const Key&) const = default;
  };
  struct Picture {
    int width = 0, height = 0;  // the drawn size, or a step above it
    std::vector<uint32_t> pixels;
    std::vector<uint32_t> spans;
    SoftPicture view() const { return {pixels.data(), width, height, spans.data()}; }
  };

  static constexpr int64_t kUnusedFrames = 180;

  explicit ScaledPictureCache(size_t maxBytes = size_t{32} << 20) : maxBytes_(maxBytes) {}

  // The copy to draw `key` from in frame `frame`, resampled from `source` when missing. Its
  // size is the key's, or a step above when the source's drawn size is changing.
  const Picture& Get(const Key& key, const SoftPicture& source, int64_t frame);
  // Drops copies not used for kUnusedFrames frames.
  void Trim(int64_t frame);
  // Drops every copy of one texture (it changed or went).
  void Forget(int texture);
  void Clear();
  // Called before any copy goes, so queued draws that read it can be run first.
  void SetBeforeDrop(std::function<void()> beforeDrop) { beforeDrop_ = std::move(beforeDrop); }

  // The size step at or above `size`: sizes up to 16 are their own steps.
  static int StepAtOrAbove(int size);

  size_t bytes() const { return bytes_; }
  size_t size() const { return entries_.size(); }
  int64_t resamples() const { return resamples_; }

 private:
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct SourceKey {
    int texture, flips, srcX, srcY, srcWidth, srcHeight;
    bool operator==(const SourceKey&) const = default;
  };
  struct SourceHash {
    size_t operator()(const SourceKey& k) const;
  };
  struct Entry {
    Key key;
    Picture picture;
    int64_t lastUsed = 0;
  };
  // The frames in which this source was last asked for a size it had no copy of: the
  // current one, and the one before it.
  struct SourceState {
    int64_t newSizeFrame = -1000;
    int64_t earlierNewSizeFrame = -1000;
  };
  using List = std::list<Entry>;

  const Picture& Use(List::iterator it, int64_t frame);
  const Picture& Make(const Key& key, const SoftPicture& source, int64_t frame);
  void Evict(List::iterator it);

  size_t maxBytes_;
  std::function<void()> beforeDrop_;
  size_t bytes_ = 0;
  int64_t resamples_ = 0;
  List lru_;  // most recently used first
  std::unordered_map<Key, List::iterator, KeyHash> entries_;
  std::unordered_map<SourceKey, SourceState, SourceHash> sources_;
  // Exact sizes asked for once while their source was changing size, with the frame asked.
  std::unordered_map<Key, int64_t, KeyHash> settling_;
  std::unordered_map<int, int> copiesOf_;  // how many copies each texture has in the list
};

}  // namespace engine
