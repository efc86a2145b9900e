/*
 * Turns the text of a JSON sound file into recipes. ParseSoundRecipes checks the outer shape, then
 * gives each named entry to ReadRecipe, which works down through ReadLayer, ReadEnvelope and
 * ReadNote. Each level passes on its field path, so that a problem deep in a layer is still named
 * exactly. A problem travels up as a FieldError and ends only the entry it belongs to, which
 * NeutralRecipe then replaces. The helpers keep no state between entries.
 */
#include "engine/audio/sound_recipe_loader.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/sound_synth.h"
#include "engine/base/log.h"
#include "engine/content/content_reader.h"

namespace engine {
namespace {
using Json = nlohmann::json;

// The shared checked reads of content: one problem per entry, named by its field.
using content::FieldError;
using EntryReader = content::Reader;

constexpr content::Range kLevel{0.0f, 1.0f};
constexpr content::Range kUpToTenSeconds{0.0f, 10.0f};
constexpr content::Range kClipTime{0.0f, kMaxClipSeconds};
constexpr content::Range kClipSpan{0.0f, kMaxClipSeconds, true};

// Gives the pitch in Hz, with 0 for a rest. The "-" has to be matched before NoteFrequency is
// asked, because that function also answers 0 for text it cannot read, and here that is an error.
float ReadNote(const Json& v, const std::string& field) {
  if (v.is_string()) {
    const auto& text = v.get_ref<const std::string&>();
    if (text == "-") return 0.0f;
    const float f = NoteFrequency(text);
    if (f > 0.0f) return f;
    throw FieldError{field, "'" + text + "' is not a note name (like C5, F#3, Bb4) or -"};
  }
  if (v.is_number()) {
    const double hz = v.get<double>();
    // Tested as a double, before the value is narrowed to float. The number 0 fails this test, so
    // a rest can be written only as "-".
    if (std::isfinite(hz) && hz >= 20.0 && hz <= 20000.0) return static_cast<float>(hz);
    throw FieldError{field, "a pitch in Hz must be from 20 to 20000"};
  }
  throw FieldError{field, "must be a note name, a pitch in Hz or -"};
}

Waveform ReadWave(const EntryReader& r) {
  if (!r.Has("wave")) r.Fail("wave", "is missing");
  const Json& v = r.At("wave");
  static const std::pair<const char*, Waveform> kWaves[] = {{"sine", Waveform::Sine},
                                                            {"square", Waveform::Square},
                                                            {"triangle", Waveform::Triangle},
                                                            {"saw", Waveform::Saw},
                                                            {"noise", Waveform::Noise}};
  if (v.is_string()) {
    for (const auto& [name, wave] : kWaves) {
      if (v.get_ref<const std::string&>() == name) return wave;
    }
  }
  // Reached for a value that is not a string as well as for an unknown name. No return follows, so
  // this relies on Fail never coming back.
  r.Fail("wave", "must be one of sine, square, triangle, saw, noise");
}

// Fields left out keep the defaults of Envelope, because each read passes the current value as its
// fallback.
Envelope ReadEnvelope(const Json& v, const std::string& path) {
  EntryReader r(v, path);
  r.OnlyFields({"attack", "decay", "sustain", "release"});
  Envelope e;
  e.attack = r.Number("attack", e.attack, kUpToTenSeconds);
  e.decay = r.Number("decay", e.decay, kUpToTenSeconds);
  e.sustain = r.Number("sustain", e.sustain, kLevel);
  e.release = r.Number("release", e.release, kUpToTenSeconds);
  return e;
}

ToneLayer ReadLayer(const Json& v, const std::string& path) {
  EntryReader r(v, path);
  r.OnlyFields({"wave", "start", "note", "notes", "step", "duration", "sweep", "gain", "duty",
                "lowpass", "repeat", "every", "envelope"});
  ToneLayer layer;
  layer.wave = ReadWave(r);
  if (r.Has("note") && r.Has("notes")) r.Fail("notes", "give either note or notes, not both");
  if (r.Has("note")) {
    layer.notes.push_back(ReadNote(r.At("note"), r.Path("note")));
  } else if (r.Has("notes")) {
    const Json& notes = r.At("notes");
    if (!notes.is_array() || notes.empty()) r.Fail("notes", "must be a list of notes");
    for (size_t i = 0; i < notes.size(); ++i) {
      layer.notes.push_back(ReadNote(notes[i], r.Path("notes[" + std::to_string(i) + "]")));
    }
  } else if (layer.wave != Waveform::Noise) {
    // Noise may leave its notes out: the synthesiser then plays one hit for each repeat.
    r.Fail("note", "is missing (a tone needs note or notes)");
  }
  layer.start = r.Number("start", 0.0f, kClipTime);
  layer.step = r.Number("step", 0.0f, kUpToTenSeconds);
  layer.duration = r.RequiredNumber("duration", kClipSpan);
  layer.sweep = r.Number("sweep", 0.0f, {-48.0f, 48.0f});
  layer.gain = r.Number("gain", 1.0f, kLevel);
  layer.duty = r.Number("duty", 0.5f, {0.0f, 0.95f, true});
  // The default of 0 lies outside the range given here and means no filter.
  layer.lowpass = r.Number("lowpass", 0.0f, {20.0f, 20000.0f});
  layer.repeat = r.Integer("repeat", 1, 1, 256);
  // The spacing matters only when the pattern repeats. With a single repeat the field is not read
  // and stays 0, whatever the file says.
  layer.every = layer.repeat > 1 ? r.RequiredNumber("every", kClipSpan) : 0.0f;
  if (r.Has("envelope")) layer.envelope = ReadEnvelope(r.At("envelope"), r.Path("envelope"));
  return layer;
}

SoundRecipe ReadRecipe(const std::string& name, const Json& v) {
  EntryReader r(v, name);
  r.OnlyFields({"volume", "length", "loop", "peak", "echo", "layers"});
  SoundRecipe recipe;
  recipe.name = name;
  recipe.volume = r.Number("volume", recipe.volume, kLevel);
  recipe.loop = r.Bool("loop", false);
  // Without a fixed length the clip would end where its last note and echo fade, which is rarely
  // on a bar line.
  if (recipe.loop && !r.Has("length")) {
    r.Fail("length", "is missing (a loop needs a fixed length so its bars line up)");
  }
  recipe.length = r.Number("length", 0.0f, kClipSpan);
  recipe.peak = r.Number("peak", recipe.peak, {0.0f, 1.0f, true});
  if (r.Has("echo")) {
    EntryReader e(r.At("echo"), r.Path("echo"));
    e.OnlyFields({"time", "feedback", "mix"});
    recipe.echo.time = e.RequiredNumber("time", {0.0f, 2.0f, true});
    recipe.echo.feedback = e.Number("feedback", recipe.echo.feedback, {0.0f, 0.95f});
    recipe.echo.mix = e.Number("mix", recipe.echo.mix, kLevel);
  }
  if (!r.Has("layers")) r.Fail("layers", "is missing");
  const Json& layers = r.At("layers");
  if (!layers.is_array() || layers.empty()) r.Fail("layers", "must be a non-empty list");
  for (size_t i = 0; i < layers.size(); ++i) {
    recipe.layers.push_back(ReadLayer(layers[i], r.Path("layers[" + std::to_string(i) + "]")));
  }
  // Checked only without a fixed length, since a fixed length cuts the notes off where it ends.
  // For example, 16 repeats every 2 s of a 0.5 s note with a 0.05 s release last 15 * 2 + 0.55 =
  // 30.55 s and are refused.
  if (recipe.length <= 0.0f && NaturalLength(recipe) > kMaxClipSeconds) {
    r.Fail("layers", "the sound would last longer than 30 s");
  }
  return recipe;
}
}  // namespace

// Has no layers, so the fixed length is what gives the clip any frames: with length 0 the natural
// length would be 0 too.
SoundRecipe NeutralRecipe(std::string name) {
  SoundRecipe recipe;
  recipe.name = std::move(name);
  recipe.length = 0.1f;
  return recipe;
}

// Counts semitones from A4 and doubles the pitch every 12. "C#5" gives semitone 1 and octave 5, so
// (5 - 4) * 12 + 1 - 9 = 4 semitones above A4, about 554.4 Hz. "Cb4" gives semitone -1 and so
// lands on B3 without a special case.
float NoteFrequency(std::string_view name) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name.size() > 4 || name[0] < 'A' || name[0] > 'G') return 0.0f;
  int semitone = kSemitone[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
  // The length test comes first, so that "C#", which has no octave, is turned down before name[i]
  // would read past its end. Only one octave digit is accepted.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return 0.0f;
  const int octave = name[i] - '0';
  const int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0f * std::exp2(static_cast<float>(fromA4) / 12.0f);
}

std::vector<SoundRecipe> ParseSoundRecipes(std::string_view text, const std::string& fileName) {
  // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    Log::Error(fileName + ": not valid JSON; no sounds loaded");
    return {};
  }
  if (!root.is_object() || !root.contains("sounds") || !root.at("sounds").is_object()) {
    Log::Error(fileName +
               ": field 'sounds': must be an object of sounds by name; no sounds loaded");
    return {};
  }
  std::vector<SoundRecipe> recipes;
  for (const auto& [name, entry] : root.at("sounds").items()) {
    // Caught inside the loop, so one broken entry does not stop those after it, and the result
    // holds one recipe for each entry.
    try {
      recipes.push_back(ReadRecipe(name, entry));
    } catch (const FieldError& e) {
      Log::Error(fileName + ": field '" + e.field + "': " + e.problem + "; '" + name +
                 "' plays silence");
      recipes.push_back(NeutralRecipe(name));
    }
  }
  return recipes;
}

}  // namespace engine
