/*
 * Turns SDL's queued events into the engine's InputEvents. Poll drains the queue and hands each
 * event to Translate, which either fills in one InputEvent and appends it or returns early to drop
 * it. Pointer positions pass through CurrentFrame, read anew for each event so that a resize takes
 * effect at once, and are flipped so that y grows upward.
 */
#include "engine/input/sdl_input_source.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/application.h"
#include "engine/base/log.h"

namespace engine {

// Letters, digits and function keys are mapped by offset, which needs both enums to keep these
// runs unbroken and in the same order: SDLK_c is 2 past SDLK_a and so becomes KeyCode::C. Other
// keys give None.
KeyCode KeyFromSdl(int key) {
  if (key >= SDLK_a && key <= SDLK_z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  }
  if (key >= SDLK_0 && key <= SDLK_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  }
  switch (key) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    default:
      return KeyCode::None;
  }
}

SdlInputSource::SdlInputSource(SDL_Window* window) : window_(window) {
  // The mouse is handled as itself; SDL must not also turn it into touches.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL counts subsystem starts, so the destructor gives back just the start that succeeded here.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {
    ownsEvents_ = true;
  } else {
    Log::Error(std::string("Input: SDL events unavailable: ") + SDL_GetError());
  }
}

SdlInputSource::~SdlInputSource() {
  if (ownsEvents_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// A window of 800x600 points backed by 1600x1200 pixels gives a scale of 2 both ways. With no
// window, or while a size reads as zero, the scale stays 1 and Application's size is used.
SdlInputSource::Frame SdlInputSource::CurrentFrame() const {
  Frame f{1, 1, Application::screenWidth(), Application::screenHeight()};
  if (window_) {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    if (w > 0 && h > 0 && pw > 0 && ph > 0) {
      f = {static_cast<float>(pw) / w, static_cast<float>(ph) / h, pw, ph};
    }
  }
  // At least 1, so that the last pixel index, size minus 1, is never negative.
  f.width = std::max(f.width, 1);
  f.height = std::max(f.height, 1);
  return f;
}

// With that 1600x1200 frame, the point (100, 50) becomes x 200 and y 1199 - 100 = 1099. Nothing is
// clamped, so a mouse outside the window gives a position off the screen.
Vector2 SdlInputSource::FromWindow(const Frame& f, int x, int y) const {
  return {x * f.scaleX, static_cast<float>(f.height - 1) - y * f.scaleY};
}

void SdlInputSource::Translate(const SDL_Event& ev, std::vector<InputEvent>& out) const {
  InputEvent e;
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) return;
      // SDL numbers middle 2 and right 3, while the engine has right 1 and middle 2. Further
      // buttons become -1 and are dropped.
      const int b = ev.button.button == SDL_BUTTON_LEFT     ? 0
                    : ev.button.button == SDL_BUTTON_RIGHT  ? 1
                    : ev.button.button == SDL_BUTTON_MIDDLE ? 2
                                                            : -1;
      if (b < 0) return;
      e.type =
          ev.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
      e.pointer = PointerKind::Mouse;
      e.button = b;
      e.position = FromWindow(CurrentFrame(), ev.button.x, ev.button.y);
      break;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
      e.type = InputEventType::PointerMove;
      e.pointer = PointerKind::Mouse;
      e.position = FromWindow(CurrentFrame(), ev.motion.x, ev.motion.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Frame f = CurrentFrame();
      e.type = ev.type == SDL_FINGERDOWN ? InputEventType::PointerDown
               : ev.type == SDL_FINGERUP ? InputEventType::PointerUp
                                         : InputEventType::PointerMove;
      e.pointer = PointerKind::Finger;
      e.pointerId = static_cast<int64_t>(ev.tfinger.fingerId);
      // Finger positions are 0..1 of the window; keep them on the screen.
      const float x = std::clamp(ev.tfinger.x, 0.0f, 1.0f) * (f.width - 1);
      const float y = std::clamp(ev.tfinger.y, 0.0f, 1.0f) * (f.height - 1);
      // SDL counts y from the top: at height 1200, 0 lands on 1199 and 1 lands on 0.
      e.position = {x, (f.height - 1) - y};
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is not a new press, so held keys send nothing more until released.
      if (ev.key.repeat) return;
      e.type = ev.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
      e.key = KeyFromSdl(ev.key.keysym.sym);
      if (e.key == KeyCode::None) return;
      break;
    case SDL_QUIT:
      e.type = InputEventType::Quit;
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        const Frame f = CurrentFrame();
        e.type = InputEventType::Resize;
        // SDL gives the event's size in window points, so the pixel size is read from the window
        // when there is one.
        e.width = window_ ? f.width : ev.window.data1;
        e.height = window_ ? f.height : ev.window.data2;
      } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        e.type = InputEventType::FocusLost;
      } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
        e.type = InputEventType::Exposed;
      } else {
        return;
      }
      break;
    default:
      return;
  }
  out.push_back(e);
}

void SdlInputSource::Poll(std::vector<InputEvent>& out) {
  if (!ownsEvents_) return;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) Translate(ev, out);
}

}  // namespace engine
