#pragma once
// Libraries the game loads on first use rather than at start (network, notifications, mixing):
// the first of a list of file names that loads, and its functions looked up by name.
#include <initializer_list>

namespace engine {

// The first of `fileNames` that loads, or nullptr (SDL_GetError() says why).
void* LoadFirstLibrary(std::initializer_list<const char*> fileNames);

// The function `name` of `library` into `out`; false when the library lacks it.
void* LoadLibraryFunction(void* library, const char* name);
template <class F>
bool ResolveFunction(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(LoadLibraryFunction(library, name));
  return out != nullptr;
}

}  // namespace engine
