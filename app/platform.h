#pragma once
// What the game runs on for one run: a window and its renderer, or a headless canvas; the input
// source; the audio and text systems; the sprite pictures.
#include <memory>

#include "app/options.h"

struct SDL_Window;

namespace engine {
class InputSource;
class RenderBackend;
}  // namespace engine

namespace app {

class Platform {
 public:
  // False (after a log line) when the window or renderer cannot be had.
  bool Open(const Options& options);
  ~Platform();

  engine::RenderBackend* renderer() const { return renderer_.get(); }
  engine::InputSource& input() const { return *input_; }
  bool headless() const { return headless_; }
  // Follows a window resize.
  void Resize(int width, int height);

 private:
  bool headless_ = true;
  bool sdlVideo_ = false;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<engine::RenderBackend> renderer_;
  std::unique_ptr<engine::InputSource> input_;
};

}  // namespace app
