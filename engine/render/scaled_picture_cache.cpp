#include "engine/render/scaled_picture_cache.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A source drawn at a new size within this many frames of the last new size is changing size.
constexpr int64_t kChangingWithin = 30;

size_t Mix(size_t h, int v) {
  return (h ^ static_cast<size_t>(static_cast<unsigned>(v))) * 1099511628211ull;
}

}  // namespace

size_t ScaledPictureCache::KeyHash::operator()(const Key& k) const {
  size_t h = 14695981039346656037ull;
  for (int v : {k.texture, k.flips, k.srcX, k.srcY, k.srcWidth, k.srcHeight, k.width, k.height})
    h = Mix(h, v);
  return h;
}

size_t ScaledPictureCache::SourceHash::operator()(const SourceKey& k) const {
  size_t h = 14695981039346656037ull;
  for (int v : {k.texture, k.flips, k.srcX, k.srcY, k.srcWidth, k.srcHeight}) h = Mix(h, v);
  return h;
}

int ScaledPictureCache::StepAtOrAbove(int size) {
  if (size <= 16) return size;
  // The steps are ceil(16 * 2^(k/8)): eight per doubling. Start just below and walk up.
  auto stepAt = [](int k) { return static_cast<int>(std::ceil(16.0 * std::exp2(k / 8.0) - 1e-9)); };
  int k = std::max(0, static_cast<int>(std::floor(8.0 * std::log2(size / 16.0))) - 1);
  while (stepAt(k) < size) ++k;
  return stepAt(k);
}

const ScaledPictureCache::Picture& ScaledPictureCache::Use(List::iterator it, int64_t frame) {
  it->lastUsed = frame;
  if (it != lru_.begin()) lru_.splice(lru_.begin(), lru_, it);
  return it->picture;
}

const ScaledPictureCache::Picture& ScaledPictureCache::Get(const Key& key,
                                                           const SoftPicture& source,
                                                           int64_t frame) {
  if (auto it = entries_.find(key); it != entries_.end()) return Use(it->second, frame);
  SourceState& state =
      sources_[{key.texture, key.flips, key.srcX, key.srcY, key.srcWidth, key.srcHeight}];
  if (state.newSizeFrame != frame) {
    state.earlierNewSizeFrame = state.newSizeFrame;
    state.newSizeFrame = frame;
  }
  const bool changing = frame - state.earlierNewSizeFrame <= kChangingWithin;
  if (changing) {
    // A size asked for before comes round again (a pulse, a tween many objects replay): it
    // earns its exact copy. A size seen once is drawn from the step above it.
    auto [seen, fresh] = settling_.try_emplace(key, frame);
    seen->second = frame;
    if (fresh) {
      Key step = key;
      step.width = StepAtOrAbove(key.width);
      step.height = StepAtOrAbove(key.height);
      if (auto it = entries_.find(step); it != entries_.end()) return Use(it->second, frame);
      return Make(step, source, frame);
    }
    settling_.erase(seen);
  }
  return Make(key, source, frame);
}

const ScaledPictureCache::Picture& ScaledPictureCache::Make(const Key& key,
                                                            const SoftPicture& source,
                                                            int64_t frame) {
  lru_.push_front({key, {}, frame});
  Picture& p = lru_.front().picture;
  p.width = key.width;
  p.height = key.height;
  SoftCanvas::Resample(source, {key.srcX, key.srcY, key.srcWidth, key.srcHeight}, key.width,
                       key.height, (key.flips & 1) != 0, (key.flips & 2) != 0, p.pixels);
  SoftCanvas::RowSpans(p.pixels.data(), key.width, key.height, p.spans);
  bytes_ += p.pixels.size() * 4;
  ++resamples_;
  ++copiesOf_[key.texture];
  entries_[key] = lru_.begin();
  // The newest copy stays even when it alone passes the cap: it is drawn this frame.
  while (bytes_ > maxBytes_ && std::next(lru_.begin()) != lru_.end()) Evict(std::prev(lru_.end()));
  return p;
}

void ScaledPictureCache::Evict(List::iterator it) {
  if (beforeDrop_) beforeDrop_();
  bytes_ -= it->picture.pixels.size() * 4;
  if (auto count = copiesOf_.find(it->key.texture);
      count != copiesOf_.end() && --count->second == 0)
    copiesOf_.erase(count);
  entries_.erase(it->key);
  lru_.erase(it);
}

void ScaledPictureCache::Trim(int64_t frame) {
  while (!lru_.empty() && frame - lru_.back().lastUsed > kUnusedFrames)
    Evict(std::prev(lru_.end()));
  std::erase_if(settling_, [&](const auto& s) { return frame - s.second > kUnusedFrames; });
  std::erase_if(sources_,
                [&](const auto& s) { return frame - s.second.newSizeFrame > kChangingWithin; });
}

void ScaledPictureCache::Forget(int texture) {
  // A text picture changes often and is mostly drawn at its own size, with no copies to drop:
  // then there is no list to walk.
  if (copiesOf_.count(texture) != 0) {
    for (auto it = lru_.begin(); it != lru_.end();) {
      auto next = std::next(it);
      if (it->key.texture == texture) Evict(it);
      it = next;
    }
  }
  if (!settling_.empty())
    std::erase_if(settling_, [&](const auto& s) { return s.first.texture == texture; });
  if (!sources_.empty())
    std::erase_if(sources_, [&](const auto& s) { return s.first.texture == texture; });
}

void ScaledPictureCache::Clear() {
  if (beforeDrop_ && !lru_.empty()) beforeDrop_();
  lru_.clear();
  entries_.clear();
  sources_.clear();
  settling_.clear();
  copiesOf_.clear();
  bytes_ = 0;
}

}  // namespace engine
