#pragma once
// The software canvas with its pixel work shared by a few threads. Draws are queued and run at
// Flush(): the frame is cut into horizontal bands, and each thread draws the whole queue
// clipped to the bands it takes. Every pixel is worked out from its own position alone, so the
// result is byte for byte what one thread makes. With one thread each draw runs at once.
// Whatever a queued draw reads (the picture pixels) must stay in place until Flush(): flush
// before changing or freeing them, and before reading the pixels back.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/soft_canvas.h"

namespace engine {

class BandedCanvas {
 public:
  // `threads` (the calling one included) is bounded to [1, kMaxThreads].
  BandedCanvas(uint32_t* pixels, int width, int height, int pitchWords, int threads);
  ~BandedCanvas();
  BandedCanvas(const BandedCanvas&) = delete;
  BandedCanvas& operator=(const BandedCanvas&) = delete;

  static constexpr int kMaxThreads = 4;
  // HUBLINE_DRAW_THREADS when set (1 turns the bands off), else min(kMaxThreads, cores - 1).
  static int ThreadsFromEnvironment();

  int width() const { return width_; }
  int height() const { return height_; }
  int threads() const { return threads_; }
  size_t queued() const { return queue_.size(); }

  // As SoftCanvas's, queued.
  void SetClip(const CanvasRect* clip);
  void Clear(Color32 color);
  void FillRect(const CanvasRect& rect, Color32 color);
  void CopyPicture(const SoftPicture& source, int fromX, int fromY, const CanvasRect& rect,
                   Color32 modulate);
  void CopyPictureNearest(const SoftPicture& source, const CanvasRect& rect, Color32 modulate);
  void FillTriangle(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c,
                    const SoftPicture& texture);
  bool FillQuad(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c,
                const CanvasVertex& d, const SoftPicture& texture);

  // Runs every queued draw; the pixels are complete when it returns.
  void Flush();

 private:
  struct Command {
    enum Kind : uint8_t {
      kClip,
      kNoClip,
      kClear,
      kFillRect,
      kCopy,
      kCopyNearest,
      kTriangle,
      kQuad
    };
    Kind kind;
    Color32 color;
    CanvasRect rect;
    int fromX = 0, fromY = 0;
    SoftPicture picture;
    CanvasVertex v[4];
  };
  void Push(const Command& command);
  // `c` onto `canvas`, kept to rows [rowBegin, rowEnd).
  static void Apply(SoftCanvas& canvas, int rowBegin, int rowEnd, const Command& c);
  // Claims and draws bands of flush `generation` until none is left.
  void DrawBands(SoftCanvas& canvas, uint64_t generation);
  void Work(int index);

  int width_, height_, pitch_;
  int threads_;
  SoftCanvas direct_;  // the calling thread's canvas
  std::vector<Command> queue_;
  // The clip in force where the queue starts, as given (the canvas cuts it to its size).
  bool startClipped_ = false;
  CanvasRect startClip_;

  // Workers: each flush bumps `generation_` and wakes them. Bands are claimed from `ticket_`
  // (generation in the high half, next band in the low), so a worker that wakes late finds
  // nothing left of a flush gone by; the flush waits only for bands being drawn, never for a
  // thread to wake (under load the calling thread may draw them all).
  std::vector<std::thread> workers_;
  std::vector<SoftCanvas> workerCanvases_;  // one each, so each has its own scratch rows
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  uint64_t generation_ = 0;
  bool stopping_ = false;
  int bandCount_ = 0, bandRows_ = 0;
  std::atomic<uint64_t> ticket_{0};
  std::atomic_int bandsDone_{0};
};

}  // namespace engine
