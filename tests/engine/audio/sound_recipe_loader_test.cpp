/*
 * Checks how sound recipes are read from JSON text and what an AudioClipLibrary makes of them.
 * Note names become frequencies, ParseSoundRecipes turns the text into recipes, and the library
 * turns each recipe into a clip that is looked up by name. Failures have two sizes: a bad entry
 * becomes a short silent recipe under its own name while its neighbours load, and a bad file
 * yields nothing at all. In both cases one log line is expected, so the tests open a LogCapture
 * before parsing and count its lines afterwards.
 */
#include "engine/audio/sound_recipe_loader.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip_library.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// Returns a pointer into the caller's vector, so it holds only while that vector lives and is not
// changed. A name that is absent gives null, which callers assert on before they read a field.
const SoundRecipe* Named(const std::vector<SoundRecipe>& recipes, const std::string& name) {
  for (const SoundRecipe& r : recipes) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

// Pitches follow from A4 = 440 Hz, a semitone being a factor of 2^(1/12): C4 lies nine semitones
// lower, 440 * 2^(-9/12) = 261.626. The octave digit belongs to the letter before its accidental
// is applied, so Cb4 is the B below C4, 246.942 Hz, and not a B in octave 4. Text that is no note
// name gives 0.
TEST(NoteFrequencyTest, NamesMapToEqualTemperedPitches) {
  struct Case {
    const char* name;
    float hz;
  } const cases[] = {
      {"A4", 440.0f},
      {"A5", 880.0f},
      {"C4", 261.626f},
      {"C#5", 554.365f},
      {"Db5", 554.365f},
      {"Eb3", 155.563f},
      {"B0", 30.868f},
      {"Cb4", 246.942f},
      // Not note names.
      {"H4", 0.0f},
      {"A", 0.0f},
      {"A10", 0.0f},
      {"C##4", 0.0f},
      {"", 0.0f},
      {"a4", 0.0f},
      {"C4x", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tolerance covers table values rounded to three decimals.
    EXPECT_NEAR(NoteFrequency(c.name), c.hz, 0.01f);
  }
}

// The first sound sets its fields to distinct values, so a value stored in the wrong member shows
// up. The second names nothing beyond its one layer and thereby shows the defaults.
TEST(SoundRecipeLoaderTest, ReadsEveryField) {
  LogCapture log;
  const auto recipes = ParseSoundRecipes(R"({"sounds": {
    "Tune": {"volume": 0.4, "length": 2, "loop": true, "peak": 0.5,
             "echo": {"time": 0.2, "feedback": 0.1, "mix": 0.6},
             "layers": [{"wave": "square", "start": 0.25, "notes": ["A4", "-", 330],
                         "step": 0.1, "duration": 0.2, "sweep": -3, "gain": 0.9, "duty": 0.25,
                         "lowpass": 2000, "repeat": 2, "every": 1,
                         "envelope": {"attack": 0.01, "decay": 0.02, "sustain": 0.3,
                                      "release": 0.04}},
                        {"wave": "noise", "duration": 0.05}]},
    "Plain": {"layers": [{"wave": "sine", "note": "C5", "duration": 0.1}]}}})",
                                         "sounds.json");
  EXPECT_TRUE(log.lines().empty());
  ASSERT_EQ(recipes.size(), 2u);

  const SoundRecipe* tune = Named(recipes, "Tune");
  // Stops the test here, since the lines below read through the pointer.
  ASSERT_NE(tune, nullptr);
  EXPECT_FLOAT_EQ(tune->volume, 0.4f);
  EXPECT_FLOAT_EQ(tune->length, 2.0f);
  EXPECT_TRUE(tune->loop);
  EXPECT_FLOAT_EQ(tune->peak, 0.5f);
  EXPECT_FLOAT_EQ(tune->echo.time, 0.2f);
  EXPECT_FLOAT_EQ(tune->echo.feedback, 0.1f);
  EXPECT_FLOAT_EQ(tune->echo.mix, 0.6f);
  ASSERT_EQ(tune->layers.size(), 2u);
  const ToneLayer& a = tune->layers[0];
  EXPECT_EQ(a.wave, Waveform::Square);
  // The three ways to write a note: a name is converted, "-" is a rest stored as 0, and a number
  // is taken as hertz as it stands.
  EXPECT_EQ(a.notes, (std::vector<float>{440.0f, 0.0f, 330.0f}));
  EXPECT_FLOAT_EQ(a.start, 0.25f);
  EXPECT_FLOAT_EQ(a.step, 0.1f);
  EXPECT_FLOAT_EQ(a.duration, 0.2f);
  EXPECT_FLOAT_EQ(a.sweep, -3.0f);
  EXPECT_FLOAT_EQ(a.gain, 0.9f);
  EXPECT_FLOAT_EQ(a.duty, 0.25f);
  EXPECT_FLOAT_EQ(a.lowpass, 2000.0f);
  EXPECT_EQ(a.repeat, 2);
  EXPECT_FLOAT_EQ(a.every, 1.0f);
  EXPECT_FLOAT_EQ(a.envelope.attack, 0.01f);
  EXPECT_FLOAT_EQ(a.envelope.decay, 0.02f);
  EXPECT_FLOAT_EQ(a.envelope.sustain, 0.3f);
  EXPECT_FLOAT_EQ(a.envelope.release, 0.04f);
  EXPECT_EQ(tune->layers[1].wave, Waveform::Noise);
  // Noise has no pitch, so this layer loads without a note, while a sine layer without one is
  // refused in the next test.
  EXPECT_TRUE(tune->layers[1].notes.empty());

  const SoundRecipe* plain = Named(recipes, "Plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_FLOAT_EQ(plain->volume, 0.7f);  // the default row volume
  // Zero stands for no fixed length; the clip then lasts as long as its layers need.
  EXPECT_FLOAT_EQ(plain->length, 0.0f);
  EXPECT_FALSE(plain->loop);
  EXPECT_EQ(plain->echo.time, 0.0f);
}

// Each broken entry is logged once with file and field and turns silent; its neighbour loads.
TEST(SoundRecipeLoaderTest, BrokenEntryIsLoggedAndTurnsNeutral) {
  // The entry is the raw JSON value placed after "Bad":, so it need not be an object, and the
  // field is the quoted path that the log line must contain.
  struct Case {
    const char* entry;
    const char* field;
  } const cases[] = {
      {R"("x")", "'Bad'"},
      {R"({"volume": "loud", "layers": [{"wave": "sine", "note": "A4", "duration": 0.1}]})",
       "'Bad.volume'"},
      {R"({"volume": 1.5, "layers": [{"wave": "sine", "note": "A4", "duration": 0.1}]})",
       "'Bad.volume'"},
      {R"({"colour": 1, "layers": [{"wave": "sine", "note": "A4", "duration": 0.1}]})",
       "'Bad.colour'"},
      {R"({"volume": 0.5})", "'Bad.layers'"},
      {R"({"layers": []})", "'Bad.layers'"},
      {R"({"layers": [{"wave": "sinus", "note": "A4", "duration": 0.1}]})", "'Bad.layers[0].wave'"},
      {R"({"layers": [{"note": "A4", "duration": 0.1}]})", "'Bad.layers[0].wave'"},
      {R"({"layers": [{"wave": "sine", "duration": 0.1}]})", "'Bad.layers[0].note'"},
      {R"({"layers": [{"wave": "sine", "note": "A4", "notes": ["A4"], "duration": 0.1}]})",
       "'Bad.layers[0].notes'"},
      {R"({"layers": [{"wave": "sine", "notes": ["A4", "H4"], "duration": 0.1}]})",
       "'Bad.layers[0].notes[1]'"},
      {R"({"layers": [{"wave": "sine", "notes": ["A4", 5], "duration": 0.1}]})",
       "'Bad.layers[0].notes[1]'"},
      {R"({"layers": [{"wave": "sine", "notes": [], "duration": 0.1}]})", "'Bad.layers[0].notes'"},
      {R"({"layers": [{"wave": "sine", "note": "A4"}]})", "'Bad.layers[0].duration'"},
      {R"({"layers": [{"wave": "sine", "note": "A4", "duration": 0}]})",
       "'Bad.layers[0].duration'"},
      {R"({"layers": [{"wave": "sine", "note": "A4", "duration": 0.1, "repeat": 2}]})",
       "'Bad.layers[0].every'"},
      {R"({"layers": [{"wave": "sine", "note": "A4", "duration": 0.1, "repeat": 1.5}]})",
       "'Bad.layers[0].repeat'"},
      {R"({"layers": [{"wave": "sine", "note": "A4", "duration": 0.1,
                       "envelope": {"atack": 0.1}}]})",
       "'Bad.layers[0].envelope.atack'"},
      {R"({"layers": [{"wave": "sine", "note": "A4", "duration": 0.1,
                       "envelope": {"sustain": -0.1}}]})",
       "'Bad.layers[0].envelope.sustain'"},
      {R"({"loop": true, "layers": [{"wave": "sine", "note": "A4", "duration": 0.1}]})",
       "'Bad.length'"},
      {R"({"length": 1e9, "layers": [{"wave": "sine", "note": "A4", "duration": 0.1}]})",
       "'Bad.length'"},
      {R"({"echo": {"feedback": 0.2}, "layers": [{"wave": "sine", "note": "A4",
                                                  "duration": 0.1}]})",
       "'Bad.echo.time'"},
      {R"({"echo": {"time": 0.1, "feedback": 1.0}, "layers": [{"wave": "sine", "note": "A4",
                                                               "duration": 0.1}]})",
       "'Bad.echo.feedback'"},
      // Would run for about two hours: refused rather than allocated.
      {R"({"layers": [{"wave": "sine", "note": "A4", "duration": 30, "repeat": 256,
                       "every": 30}]})",
       "'Bad.layers'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    LogCapture log;
    // The good sound stands in the same text before the bad one, so each case also shows that the
    // failure stays inside its own entry.
    const auto recipes = ParseSoundRecipes(
        std::string(R"({"sounds": {"Good": {"layers": [{"wave": "sine", "note": "A4",
                                                        "duration": 0.1}]}, "Bad": )") +
            c.entry + "}}",
        "content/audio/sounds.json");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("content/audio/sounds.json"), std::string::npos);
    // The quotes in the expected path make the match exact: 'Bad.layers' is not found in a message
    // about 'Bad.layers[0].wave'.
    EXPECT_NE(log.lines()[0].find(c.field), std::string::npos) << log.lines()[0];

    const SoundRecipe* bad = Named(recipes, "Bad");
    ASSERT_NE(bad, nullptr);
    // Having no layers is what makes the recipe silent. The fixed length of 0.1 s still gives it a
    // clip to play, as a recipe without layers would otherwise have length 0.
    EXPECT_TRUE(bad->layers.empty());
    EXPECT_FLOAT_EQ(bad->length, 0.1f);
    // The volume goes back to the default even where the entry held a valid one, as with
    // {"volume": 0.5} and no layers: nothing of a refused entry is kept.
    EXPECT_FLOAT_EQ(bad->volume, 0.7f);
    const SoundRecipe* good = Named(recipes, "Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->layers.size(), 1u);
  }
}

// Covers empty text, JSON that breaks off, a top level that is not an object, a missing "sounds"
// key and "sounds" given as a list. There is no entry name to keep here, so the result is empty
// instead of silent.
TEST(SoundRecipeLoaderTest, FileThatIsNotASoundFileGivesNothing) {
  for (const char* text :
       {"", "{\"sounds\": {", "[1, 2]", "{\"sound\": {}}", "{\"sounds\": [1]}"}) {
    SCOPED_TRACE(text);
    LogCapture log;
    EXPECT_TRUE(ParseSoundRecipes(text, "sounds.json").empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("sounds.json"), std::string::npos);
  }
}

// Follows a bad entry through to the clip: "Q9" is no note, so its recipe turns silent, and the
// library still builds a clip from it.
TEST(AudioClipLibraryTest, BrokenEntryPlaysASilentClipUnderItsName) {
  LogCapture log;
  AudioClipLibrary library = AudioClipLibrary::LoadText(
      R"({"sounds": {"Beep": {"volume": 0.5, "layers": [{"wave": "sine", "note": "A5",
                                                         "duration": 0.1}]},
                     "Broken": {"layers": [{"wave": "sine", "note": "Q9", "duration": 0.1}]}}})",
      "sounds.json");
  EXPECT_EQ(log.lines().size(), 1u);
  // The broken sound stays in the list of names, so code that asks for it gets a clip.
  ASSERT_EQ(library.names(), (std::vector<std::string>{"Beep", "Broken"}));

  const AudioClipLibrary::Entry* beep = library.Find("Beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_FLOAT_EQ(beep->volume, 0.5f);
  EXPECT_EQ(beep->clip->name(), "Beep");
  // The note lasts 0.1 s and the default release adds 0.05 s.
  EXPECT_NEAR(beep->clip->length(), 0.15f, 1e-3f);

  AudioClipPtr broken = library.clip("Broken");
  ASSERT_NE(broken, nullptr);
  EXPECT_NEAR(broken->length(), 0.1f, 1e-3f);
  // Asserts instead of expecting, so a clip that is not silent fails once and not for each sample.
  for (float s : broken->samples()) ASSERT_EQ(s, 0.0f);

  // A name that the file does not hold gives null, unlike a broken entry. Callers must be ready
  // for null on unknown names.
  EXPECT_EQ(library.Find("Missing"), nullptr);
  EXPECT_EQ(library.clip("Missing"), nullptr);
}

// A file that cannot be read is not fatal: the library is empty and the one log line carries the
// path.
TEST(AudioClipLibraryTest, MissingFileIsLoggedAndGivesAnEmptyLibrary) {
  LogCapture log;
  AudioClipLibrary library = AudioClipLibrary::LoadFile("/nonexistent/sounds.json");
  EXPECT_EQ(library.size(), 0u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("/nonexistent/sounds.json"), std::string::npos);
}

}  // namespace
}  // namespace engine
