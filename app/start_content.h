#pragma once
// The baked sprites and sounds a start reads (see engine/bake). Sprites are found (or, when the
// build tree is gone or out of date, made once into the user's cache) and their pictures read
// on worker threads; sounds are read on a worker thread only when a sound device is open, and
// a run without one gets their names and volumes and no clips at all.
#include "engine/audio/audio_clip_library.h"

namespace app {

// Starts reading the sprites into the shared sprite library; the first lookup waits for them.
void StartLoadingSprites();
// Starts reading the sounds; `withClips` false reads names and volumes only.
void StartLoadingSounds(bool withClips);
// The sounds, waiting for them if they are still being read.
const engine::AudioClipLibrary& GameSounds();

}  // namespace app
