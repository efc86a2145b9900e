/*
 * Finds or bakes the sprites and sounds and starts loading them, falling back to their sources
 * when no baked folder can be had. Sprites go into the shared sprite library. Sounds are kept
 * here: StartLoadingSounds either fills the library at once or leaves a future, and GameSounds
 * turns that future into the library on first use. No lock guards that state, so both must be
 * called from the same thread; the worker hands its result over only through the future.
 */
#include "app/start_content.h"

#include <future>
#include <optional>

#include "engine/audio/sound_recipe_loader.h"
#include "engine/bake/baked_content.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/render/sprite_library.h"

namespace app {
namespace {

using engine::BakedPart;

struct Sounds {
  std::future<engine::AudioClipLibrary> loading;
  std::optional<engine::AudioClipLibrary> library;
};

Sounds& TheSounds() {
  static Sounds sounds;
  return sounds;
}

// The part's folder, made into the cache first when no up-to-date one exists.
std::string BakedFolder(BakedPart part, const std::string& content) {
  std::string dir = engine::FindBaked(part, content);
  if (!dir.empty()) return dir;
  const std::string fingerprint = engine::BakedFingerprint(part, content);
  // An empty folder name, here or after a failed bake, sends the callers to the part's source
  // instead.
  if (fingerprint.empty()) return {};
  dir = engine::CacheBakedDir(part, fingerprint);
  engine::Log::Info(std::string("No baked ") + engine::BakedPartName(part) +
                    " for this content; making them once into " + dir);
  return engine::BakePart(part, content, dir) ? dir : std::string();
}

}  // namespace

void StartLoadingSprites() {
  const std::string content = engine::Application::contentPath();
  const std::string dir = BakedFolder(BakedPart::Sprites, content);
  engine::SpriteLibrary& library = engine::SpriteLibrary::Shared();
  if (dir.empty() || !library.LoadAtlasAsync(dir)) {
    library.LoadTable(engine::BakedPartSource(BakedPart::Sprites, content));  // draws them now
  }
}

void StartLoadingSounds(bool withClips) {
  const std::string content = engine::Application::contentPath();
  Sounds& s = TheSounds();
  s.library.reset();
  if (!withClips) {
    // Names and volumes only: from the baked index when there is one, else from the recipes.
    const std::string dir = engine::FindBaked(BakedPart::Sounds, content);
    if (!dir.empty()) {
      s.library = engine::AudioClipLibrary::LoadBaked(dir, false);
    } else {
      s.library = engine::AudioClipLibrary::LoadNamesOnly(
          engine::BakedPartSource(BakedPart::Sounds, content));
    }
    return;
  }
  // The content path is captured by value because this function returns while the worker may still
  // be reading it.
  s.loading = std::async(std::launch::async, [content] {
    const std::string dir = BakedFolder(BakedPart::Sounds, content);
    if (dir.empty()) {
      return engine::AudioClipLibrary::LoadFile(
          engine::BakedPartSource(BakedPart::Sounds, content));
    }
    return engine::AudioClipLibrary::LoadBaked(dir, true);
  });
}

const engine::AudioClipLibrary& GameSounds() {
  Sounds& s = TheSounds();
  // get() waits for the worker and leaves the future invalid, so later calls skip this line and
  // return the stored library. If loading was never started, the next line supplies an empty one.
  if (s.loading.valid()) s.library = s.loading.get();
  if (!s.library) s.library.emplace();
  return *s.library;
}

}  // namespace app
