#pragma once
// Reads SDL's event queue: mouse, touch fingers, keys, window close, resize and focus loss.
// Positions become screen pixels with y up. The touches SDL also reports as a fake mouse are
// dropped, so one finger never counts twice.
#include <vector>

#include "engine/input/input_source.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlInputSource : public InputSource {
 public:
  // Without a window (headless) the screen size comes from Application.
  explicit SdlInputSource(SDL_Window* window = nullptr);
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  void Poll(std::vector<InputEvent>& out) override;
  // One SDL event as zero or one of ours.
  void Translate(const SDL_Event& event, std::vector<InputEvent>& out) const;

 private:
  struct Frame {
    float scaleX, scaleY;  // window points to pixels
    int width, height;     // pixels
  };
  Frame CurrentFrame() const;
  Vector2 FromWindow(const Frame& f, int x, int y) const;

  SDL_Window* window_;
  bool ownsEvents_ = false;
};

KeyCode KeyFromSdl(int sdlKeycode);

}  // namespace engine
