#pragma once
// Turns a recipe into a mono clip. The result never leaves [-peak, peak], starts and ends
// at silence (short edge fades), and is the same on every run (noise is seeded by name).
#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_recipe.h"

namespace engine {

inline constexpr int kSynthSampleRate = 48000;

// How long the notes and their echoes last, whatever the recipe's fixed length.
float NaturalLength(const SoundRecipe& recipe);

// The clip length the recipe gives: its fixed length, or the end of its last note's
// release plus the echo tail; never above kMaxClipSeconds.
float RecipeLength(const SoundRecipe& recipe);

AudioClipPtr Synthesize(const SoundRecipe& recipe, int sampleRate = kSynthSampleRate);

}  // namespace engine
