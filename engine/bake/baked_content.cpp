/*
 * Bakes sprites or sounds into a folder and later finds that folder again by comparing a hash of
 * its inputs with the stamp stored inside it. BakePart and FindBaked both compute the hash through
 * BakedFingerprint, so what one writes the other can recognise. They share no record of finished
 * bakes in memory: the link is the folder on disk. A part baked into the path from CacheBakedDir
 * is therefore found by the next FindBaked call with the same content.
 */
#include "engine/bake/baked_content.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_clip_library.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_library.h"
#include "engine/text/emoji.h"
#include "engine/text/font_library.h"
#include "engine/text/text_system.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Bumped whenever baked files would come out different from the same content.
constexpr const char* kBakeFormat = "bake-1";
constexpr const char* kStampFile = "baked.stamp";

bool ReadFile(const std::string& path, std::string& out) {
  std::string problem;
  std::optional<std::string> text = content::ReadContentText(path, problem);
  if (!text) return false;
  out = std::move(*text);
  return true;
}

// Takes the running hash as its start, so chained calls give the same result as one call over the
// joined bytes. Unsigned multiplication wraps modulo 2^64, which the hash relies on.
uint64_t Fnv1a(uint64_t hash, std::string_view bytes) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// Strips the line end BakePart writes, so the result compares equal to a bare fingerprint. A
// missing stamp gives an empty string, which matches no real fingerprint.
std::string StampOf(const std::string& dir) {
  std::string stamp;
  if (!ReadFile(dir + "/" + kStampFile, stamp)) return {};
  while (!stamp.empty() && (stamp.back() == '\n' || stamp.back() == '\r')) stamp.pop_back();
  return stamp;
}

// A variable that is set but empty counts as unset. With only HOME=/home/u the result is
// /home/u/.cache.
std::string UserCacheDir() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache";
  return (fs::temp_directory_path() / "hubline-cache").string();
}

bool BakeSprites(const std::string& contentDir, const std::string& dir) {
  SpriteLibrary library;
  if (TextSystem::Fonts().hasEmojiFont()) {
    // The baker is set on the class, not on `library`, so it outlives this call; the lambda
    // captures nothing that could dangle.
    SpriteLibrary::SetGlyphBaker(
        [](std::string_view glyph, int px) { return RenderEmoji(std::string(glyph), px); });
  }
  library.LoadTable(BakedPartSource(BakedPart::Sprites, contentDir));
  std::vector<std::shared_ptr<const Sprite>> sprites;
  for (const std::string& name : library.Names()) sprites.push_back(library.Find(name));
  return WriteSpriteAtlas(sprites, dir);
}

bool BakeSounds(const std::string& contentDir, const std::string& dir) {
  return AudioClipLibrary::LoadFile(BakedPartSource(BakedPart::Sounds, contentDir)).WriteBaked(dir);
}

}  // namespace

const char* BakedPartName(BakedPart part) {
  return part == BakedPart::Sprites ? "sprites" : "sounds";
}

std::string BakedPartSource(BakedPart part, const std::string& contentDir) {
  return contentDir + (part == BakedPart::Sprites ? "/sprites.json" : "/audio/sounds.json");
}

std::string BakedFingerprint(BakedPart part, const std::string& contentDir) {
  std::string text;
  if (!ReadFile(BakedPartSource(part, contentDir), text)) return {};
  uint64_t hash = Fnv1a(14695981039346656037ull, kBakeFormat);
  hash = Fnv1a(hash, BakedPartName(part));
  hash = Fnv1a(hash, text);
  if (part == BakedPart::Sprites) {
    // Glyph pictures come from the emoji font: another font (or none) means other pictures.
    std::error_code ec;
    const std::string font = FontPaths::SystemDefaults().emoji;
    const auto size = fs::file_size(font, ec);
    // Only the font's path and size enter the hash, not its bytes. A size of 1000 adds
    // "<path>:1000", an unreadable font "<path>:none".
    hash = Fnv1a(hash, font + ":" + (ec ? std::string("none") : std::to_string(size)));
  }
  // Sixteen digits and the terminator; zero padding keeps the width fixed, so 0xab becomes
  // 00000000000000ab.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

std::string BuildTreeBakedDir() {
#ifdef HUBLINE_BAKED_DIR
  return HUBLINE_BAKED_DIR;
#else
  return {};
#endif
}

std::string CacheBakedDir(BakedPart part, const std::string& fingerprint) {
  return UserCacheDir() + "/hubline/" + BakedPartName(part) + "-" + fingerprint;
}

std::string FindBaked(BakedPart part, const std::string& contentDir,
                      const std::string& buildTreeDir) {
  const std::string fingerprint = BakedFingerprint(part, contentDir);
  if (fingerprint.empty()) return {};
  if (!buildTreeDir.empty()) {
    const std::string dir = buildTreeDir + "/" + BakedPartName(part);
    // This folder's name carries no fingerprint, so only the stamp tells whether it matches the
    // current content.
    if (StampOf(dir) == fingerprint) return dir;
  }
  const std::string cached = CacheBakedDir(part, fingerprint);
  if (StampOf(cached) == fingerprint) return cached;
  return {};
}

bool BakePart(BakedPart part, const std::string& contentDir, const std::string& outDir) {
  const std::string fingerprint = BakedFingerprint(part, contentDir);
  if (fingerprint.empty()) {
    Log::Error(BakedPartSource(part, contentDir) + ": cannot read the content to bake");
    return false;
  }
  // Written beside the final folder and renamed over it, so two games starting at once, or a
  // bake cut short, never leave a half-written part behind a valid stamp.
  const fs::path target(outDir);
  // A sibling of the target stays on the same file system, which a rename needs, and the process
  // id keeps two processes apart: "sprites.tmp-4242".
  const fs::path temporary =
      target.parent_path() / (target.filename().string() + ".tmp-" + std::to_string(::getpid()));
  std::error_code ec;
  // Clears leftovers of an earlier run that had the same process id, which would otherwise end up
  // in the new part.
  fs::remove_all(temporary, ec);
  fs::create_directories(temporary, ec);
  if (ec) {
    Log::Error("Bake: cannot make the folder " + temporary.string() + ": " + ec.message());
    return false;
  }
  const bool made = part == BakedPart::Sprites ? BakeSprites(contentDir, temporary.string())
                                               : BakeSounds(contentDir, temporary.string());
  std::ofstream stamp(temporary / kStampFile, std::ios::binary | std::ios::trunc);
  stamp << fingerprint << "\n";
  // Closing flushes the stamp, so a failed write shows up in the `!stamp` test below.
  stamp.close();
  if (!made || !stamp) {
    fs::remove_all(temporary, ec);
    return false;
  }
  // A folder cannot be renamed over one that still has files in it, so the old part goes first.
  // The rename then overwrites `ec`, so only its own result is judged.
  fs::remove_all(target, ec);
  fs::rename(temporary, target, ec);
  if (ec) {
    // Another game may have put the same part there first; its copy is as good as ours.
    fs::remove_all(temporary);
    if (StampOf(outDir) != fingerprint) {
      Log::Error("Bake: cannot move the baked " + std::string(BakedPartName(part)) + " to " +
                 outDir + ": " + ec.message());
      return false;
    }
  }
  return true;
}

}  // namespace engine
