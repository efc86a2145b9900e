#pragma once
// Fills the sound service's authored parts from the game's sound file: one row per effect at its
// authored volume, the two music loops, the music source and the one-shot source template.
#include "core/audio/audio_manager.h"
#include "engine/audio/audio_clip_library.h"

// The name of an effect in the sound file ("ButtonClick", ...).
const char* SoundName(Sound sound);

// The game's sound file, synthesised once on first use.
const engine::AudioClipLibrary& ShippedAudioClips();

// Call while building the service's object. Adds a music source to it when it has none.
void SetUpAudioManager(AudioManager& audio, const engine::AudioClipLibrary& library);
