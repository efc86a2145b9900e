#pragma once
// Reads sound recipes from a JSON sound file:
//   { "sounds": { "<name>": { "volume": 0.6, "length": 16, "loop": true, "peak": 0.8,
//       "echo": { "time": 0.12, "feedback": 0.3, "mix": 0.3 },
//       "layers": [ { "wave": "sine|square|triangle|saw|noise", "start": 0,
//                     "note": "C5" | "notes": ["C5", "-", 659.3], "step": 0.1,
//                     "duration": 0.1, "sweep": -12, "gain": 1, "duty": 0.5,
//                     "lowpass": 4000, "repeat": 4, "every": 2,
//                     "envelope": { "attack": 0.005, "decay": 0.05, "sustain": 0.7,
//                                   "release": 0.05 } } ] } } }
// Notes are names (letter, optional # or b, octave: "A4" is 440 Hz), Hz, or "-" for a rest.
// Every field but "layers" (and "duration" and a tonal layer's notes) has a default;
// unknown fields are mistakes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound_recipe.h"

namespace engine {

// A broken entry gets one log line naming the file, the field and the problem, and comes
// back as NeutralRecipe under its own name; the other entries are unaffected. A file that
// is not a sound file gets one log line and gives no recipes.
std::vector<SoundRecipe> ParseSoundRecipes(std::string_view text, const std::string& fileName);

// Silence of a tenth of a second at the default volume: what a broken entry plays.
SoundRecipe NeutralRecipe(std::string name);

// "A4" -> 440, "C#5", "Eb3"; 0 when the text is not a note name.
float NoteFrequency(std::string_view name);

}  // namespace engine
