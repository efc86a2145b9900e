#pragma once
// Sprites and sound clips made ahead of the game. The build's bake tool writes them into the
// build tree; a game whose build tree is gone, or whose content changed since, finds or makes
// them in the user's cache folder, keyed by the content's fingerprint. Each part (sprites,
// sounds) is a folder with a stamp file holding the fingerprint of the content it was made from.
#include <string>

namespace engine {

enum class BakedPart { Sprites, Sounds };

// "sprites" or "sounds": the part's folder name in the build tree.
const char* BakedPartName(BakedPart part);
// The content file a part is made from, inside `contentDir`.
std::string BakedPartSource(BakedPart part, const std::string& contentDir);

// A short hex fingerprint of what the part's pictures or clips depend on: the content file's
// bytes, the bake format and, for sprites, the emoji font. Empty when the content file is missing.
std::string BakedFingerprint(BakedPart part, const std::string& contentDir);

// The folder the build tree bakes into (set by the build); empty when unknown.
std::string BuildTreeBakedDir();
// <user cache>/hubline/<part>-<fingerprint>.
std::string CacheBakedDir(BakedPart part, const std::string& fingerprint);

// A folder holding the part baked from the current content: the build tree's, else the cache's.
// Empty when neither is there (or the content file is missing).
std::string FindBaked(BakedPart part, const std::string& contentDir,
                      const std::string& buildTreeDir = BuildTreeBakedDir());

// Makes the part from `contentDir` into `outDir` (created; written through a temporary folder
// and renamed, so a reader never sees half a part). Sprite glyphs need the text system started.
// False after a log line.
bool BakePart(BakedPart part, const std::string& contentDir, const std::string& outDir);

}  // namespace engine
