#pragma once
// Starts and stops the font engine in one place and holds the game's font library.
// Works without a window; before Init (or if it fails) text is measured with fixed widths.
#include "engine/text/font_library.h"

namespace engine {

class TextSystem {
 public:
  // Returns false when the font engine could not start (logged); text still measures.
  static bool Init(const FontPaths& paths = FontPaths::SystemDefaults());
  static void Shutdown();
  static bool IsInitialized();
  static FontLibrary& Fonts();
};

}  // namespace engine
