/*
 * Wraps SDL's object loader, trying file names in the given order and stopping at the first that
 * loads.
 */
#include "engine/base/shared_library.h"

#include <SDL.h>

namespace engine {

void* LoadFirstLibrary(std::initializer_list<const char*> fileNames) {
  for (const char* name : fileNames) {
    if (void* library = SDL_LoadObject(name)) return library;
  }
  return nullptr;
}

void* LoadLibraryFunction(void* library, const char* name) {
  return SDL_LoadFunction(library, name);
}

}  // namespace engine
