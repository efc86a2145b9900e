/*
 * Keeps one process-wide state: a started flag and a font library that is there even while the
 * engine is stopped. Init starts SDL_ttf before it builds the library from the given paths, and
 * Shutdown goes the opposite way.
 */
#include "engine/text/text_system.h"

#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {
struct State {
  bool started = false;
  std::unique_ptr<FontLibrary> fonts = std::make_unique<FontLibrary>();
};
State& TheState() {
  static State state;
  return state;
}
}  // namespace

bool TextSystem::Init(const FontPaths& paths) {
  State& s = TheState();
  // A repeated Init keeps the current library and ignores the new paths.
  if (s.started) return true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("Text: the font engine did not start: ") + TTF_GetError());
    return false;
  }
  s.started = true;
  // This destroys the previous library, so references taken from Fonts() earlier end here.
  s.fonts = std::make_unique<FontLibrary>(paths);
  return true;
}

void TextSystem::Shutdown() {
  State& s = TheState();
  if (!s.started) return;
  s.fonts = std::make_unique<FontLibrary>();  // closes every font before the engine stops
  TTF_Quit();
  s.started = false;
}

bool TextSystem::IsInitialized() {
  return TheState().started;
}

FontLibrary& TextSystem::Fonts() {
  return *TheState().fonts;
}

}  // namespace engine
