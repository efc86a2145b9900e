/*
 * Packs each draw into a Command and replays the list once per band. Push either applies a command
 * at once or appends it to queue_; Flush publishes a new generation, takes bands in DrawBands
 * alongside the workers, waits for bandsDone_ to reach bandCount_, and then empties the queue.
 * Until that wait ends, several threads read queue_ and the starting clip without a lock, so
 * nothing may change them. Draws and Flush must come from one thread at a time, since Push takes
 * no lock.
 */
#include "engine/render/banded_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

// Bands shorter than this cost more in setting up each draw again than they share.
constexpr int kMinBandRows = 32;
// Several bands a thread, taken as they come: a band full of sprites does not hold the rest.
constexpr int kBandsPerThread = 4;

}  // namespace

// The value must be a whole number of at least 1: "9" is cut to 4, while "0" or "2x" logs an error
// and gives 1. An unknown core count reads 0, and the clamp turns the resulting -1 into 1.
int BandedCanvas::ThreadsFromEnvironment() {
  if (const char* set = std::getenv("HUBLINE_DRAW_THREADS"); set && *set) {
    char* end = nullptr;
    const long n = std::strtol(set, &end, 10);
    if (*end == '\0' && n >= 1) return static_cast<int>(std::min<long>(n, kMaxThreads));
    Log::Error(std::string("Render: HUBLINE_DRAW_THREADS=") + set +
               " is not a thread count; drawing on one thread");
    return 1;
  }
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, kMaxThreads);
}

BandedCanvas::BandedCanvas(uint32_t* pixels, int width, int height, int pitchWords, int threads)
    : width_(width),
      height_(height),
      pitch_(pitchWords),
      threads_(std::clamp(threads, 1, kMaxThreads)),
      direct_(pixels, width, height, pitchWords) {
  if (height_ < 2 * kMinBandRows) threads_ = 1;
  if (threads_ == 1) return;
  // With 4 threads, 720 rows give min(16, 22) = 16 bands of 45 rows; 100 rows give 3 bands of 34,
  // 34 and 32. Rounding bandRows_ up makes the bands reach the last row.
  bandCount_ = std::min(threads_ * kBandsPerThread, height_ / kMinBandRows);
  bandRows_ = (height_ + bandCount_ - 1) / bandCount_;
  workerCanvases_.reserve(static_cast<size_t>(threads_ - 1));
  // Every canvas exists before the first thread starts, because Work indexes this vector without a
  // lock.
  for (int i = 0; i < threads_ - 1; ++i)
    workerCanvases_.emplace_back(pixels, width, height, pitch_);
  for (int i = 0; i < threads_ - 1; ++i) workers_.emplace_back([this, i] { Work(i); });
}

BandedCanvas::~BandedCanvas() {
  Flush();
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so a worker cannot test the old value and then fall asleep after the
    // notify.
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void BandedCanvas::Push(const Command& command) {
  if (threads_ == 1) {
    Apply(direct_, 0, height_, command);  // no bands: straight onto the pixels
    return;
  }
  queue_.push_back(command);
}

void BandedCanvas::Apply(SoftCanvas& canvas, int rowBegin, int rowEnd, const Command& c) {
  switch (c.kind) {
    case Command::kClip: {
      // A clip of rows 30 to 60 in the band 45 to 90 becomes row 45 with height 15. One wholly
      // outside the band gets height 0, not a negative height.
      const int y0 = std::max(c.rect.y, rowBegin);
      const int y1 = std::min(c.rect.y + c.rect.height, rowEnd);
      const CanvasRect cut{c.rect.x, y0, c.rect.width, std::max(y1 - y0, 0)};
      canvas.SetClip(&cut);
      break;
    }
    case Command::kNoClip: {
      // Having no clip still means keeping to the band, or this thread would paint rows another
      // one is drawing.
      const CanvasRect rows{0, rowBegin, canvas.width(), rowEnd - rowBegin};
      canvas.SetClip(&rows);
      break;
    }
    case Command::kClear:
      canvas.ClearRows(rowBegin, rowEnd, c.color);
      break;
    case Command::kFillRect:
      canvas.FillRect(c.rect, c.color);
      break;
    case Command::kCopy:
      canvas.CopyPicture(c.picture, c.fromX, c.fromY, c.rect, c.color);
      break;
    case Command::kCopyNearest:
      canvas.CopyPictureNearest(c.picture, c.rect, c.color);
      break;
    case Command::kTriangle:
      canvas.FillTriangle(c.v[0], c.v[1], c.v[2], c.picture);
      break;
    case Command::kQuad:
      canvas.FillQuad(c.v[0], c.v[1], c.v[2], c.v[3], c.picture);
      break;
  }
}

void BandedCanvas::SetClip(const CanvasRect* clip) {
  Command c{};
  c.kind = clip ? Command::kClip : Command::kNoClip;
  if (clip) c.rect = *clip;
  Push(c);
}

void BandedCanvas::Clear(Color32 color) {
  Command c{};
  c.kind = Command::kClear;
  c.color = color;
  Push(c);
}

void BandedCanvas::FillRect(const CanvasRect& rect, Color32 color) {
  Command c{};
  c.kind = Command::kFillRect;
  c.rect = rect;
  c.color = color;
  Push(c);
}

void BandedCanvas::CopyPicture(const SoftPicture& source, int fromX, int fromY,
                               const CanvasRect& rect, Color32 modulate) {
  Command c{};
  c.kind = Command::kCopy;
  c.picture = source;
  c.fromX = fromX;
  c.fromY = fromY;
  c.rect = rect;
  c.color = modulate;
  Push(c);
}

void BandedCanvas::CopyPictureNearest(const SoftPicture& source, const CanvasRect& rect,
                                      Color32 modulate) {
  Command c{};
  c.kind = Command::kCopyNearest;
  c.picture = source;
  c.rect = rect;
  c.color = modulate;
  Push(c);
}

void BandedCanvas::FillTriangle(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c,
                                const SoftPicture& texture) {
  Command command{};
  command.kind = Command::kTriangle;
  command.picture = texture;
  command.v[0] = a, command.v[1] = b, command.v[2] = c;
  Push(command);
}

bool BandedCanvas::FillQuad(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c,
                            const CanvasVertex& d, const SoftPicture& texture) {
  // Decided here and not at replay, because the caller needs the answer now; on false nothing is
  // queued.
  if (!SoftCanvas::FitsOneQuad(a, b, c, d)) return false;
  Command command{};
  command.kind = Command::kQuad;
  command.picture = texture;
  command.v[0] = a, command.v[1] = b, command.v[2] = c, command.v[3] = d;
  Push(command);
  return true;
}

void BandedCanvas::DrawBands(SoftCanvas& canvas, uint64_t generation) {
  for (;;) {
    uint64_t ticket = ticket_.load();
    int band;
    // Claims a band by adding 1 to the ticket's low half. A failed exchange reloads `ticket`, so
    // generation and band are tested again before the next try, and a thread late from an older
    // flush leaves without reading queue_.
    do {
      band = static_cast<int>(ticket & 0xFFFFFFFFu);
      if ((ticket >> 32) != (generation & 0xFFFFFFFFu) || band >= bandCount_) return;
    } while (!ticket_.compare_exchange_weak(ticket, ticket + 1));
    const int rowBegin = band * bandRows_;
    const int rowEnd = std::min(rowBegin + bandRows_, height_);
    // The clip in force where the queue starts, then every draw in order.
    Command start{};
    start.kind = startClipped_ ? Command::kClip : Command::kNoClip;
    start.rect = startClip_;
    Apply(canvas, rowBegin, rowEnd, start);
    for (const Command& c : queue_) Apply(canvas, rowBegin, rowEnd, c);
    if (bandsDone_.fetch_add(1) + 1 == bandCount_) {
      // Taking the mutex keeps this notify from falling between the flush's test of bandsDone_ and
      // its sleep.
      std::lock_guard lock(mutex_);
      done_.notify_one();
    }
  }
}

void BandedCanvas::Work(int index) {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
    }
    DrawBands(workerCanvases_[static_cast<size_t>(index)], seen);
  }
}

void BandedCanvas::Flush() {
  if (queue_.empty()) return;
  uint64_t generation;
  {
    std::lock_guard lock(mutex_);
    // These three change under one lock, so a worker that sees the new generation also finds the
    // count at zero and the ticket ready. Generation 3 gives the ticket 3 << 32, which is band 0.
    generation = ++generation_;
    bandsDone_.store(0);
    ticket_.store((generation & 0xFFFFFFFFu) << 32);
  }
  wake_.notify_all();
  DrawBands(direct_, generation);
  {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return bandsDone_.load() == bandCount_; });
  }
  // The clip the last draws had is where the next queue starts.
  for (const Command& c : queue_) {
    // Done after the wait, because each band reads startClip_ as it begins. The last clip command
    // in the queue wins.
    if (c.kind == Command::kClip) startClipped_ = true, startClip_ = c.rect;
    if (c.kind == Command::kNoClip) startClipped_ = false;
  }
  queue_.clear();
}

}  // namespace engine
