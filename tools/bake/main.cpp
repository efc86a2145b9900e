// hubline_bake: makes the game's sprite atlas and sound clips from the content folder, so a
// start only reads them. Run by the build; by hand: hubline_bake CONTENT_DIR OUT_DIR.
#include <cstdio>
#include <string>

#include "engine/bake/baked_content.h"
#include "engine/base/log.h"
#include "engine/text/text_system.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Usage: hubline_bake CONTENT_DIR OUT_DIR\n");
    return 2;
  }
  const std::string content = argv[1], out = argv[2];
  engine::TextSystem::Init();
  bool ok = true;
  for (engine::BakedPart part : {engine::BakedPart::Sprites, engine::BakedPart::Sounds}) {
    ok = engine::BakePart(part, content, out + "/" + engine::BakedPartName(part)) && ok;
  }
  engine::TextSystem::Shutdown();
  return ok ? 0 : 1;
}
