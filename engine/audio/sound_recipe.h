#pragma once
// How a sound is made from plain tones and noise. A recipe is authored data; the
// synthesiser turns it into a clip once, at start-up.
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Times in seconds; sustain is a level in [0, 1]. The note is held for its duration
// (attack, decay, then sustain) and then fades over the release.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
};

// One instrument line: a note, a chord (step 0) or a run of notes (step > 0), optionally
// repeated as a pattern.
struct ToneLayer {
  Waveform wave = Waveform::Sine;
  float start = 0.0f;
  // Pitch of each step in Hz; 0 is a rest. For noise any non-zero entry is a hit.
  std::vector<float> notes;
  float step = 0.0f;
  float duration = 0.1f;
  // Semitones each note slides over its held time (negative slides down). On noise it
  // slides the low-pass cutoff.
  float sweep = 0.0f;
  float gain = 1.0f;
  float duty = 0.5f;     // square wave: the high part of a cycle
  float lowpass = 0.0f;  // one-pole cutoff in Hz; 0 leaves the layer unfiltered
  int repeat = 1;
  float every = 0.0f;  // seconds from one repeat of the pattern to the next
  Envelope envelope;
};

// A feedback echo over the whole sound; time 0 turns it off.
struct Echo {
  float time = 0.0f;
  float feedback = 0.3f;
  float mix = 0.3f;
};

struct SoundRecipe {
  std::string name;
  float volume = 0.7f;  // the volume the game plays this sound at
  // Clip length in seconds; 0 lasts until the last note and its echoes have faded. A
  // looping clip has a fixed length so that its bars line up.
  float length = 0.0f;
  bool loop = false;
  float peak = 0.8f;  // the loudest sample after levelling
  std::vector<ToneLayer> layers;
  Echo echo;
};

// Hard limit on any clip, so that a broken recipe cannot take the memory.
inline constexpr float kMaxClipSeconds = 30.0f;

}  // namespace engine
