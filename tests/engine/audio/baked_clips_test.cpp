// Clips baked to WAV files: a written clip reads back sample for sample, 16-bit files read
// too, broken files are refused with a reason, and a baked library reads with or without
// its samples.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/wav_file.h"
#include "engine/base/log.h"
#include "tests/fixtures/test_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Round-trips clips through WAV files and whole sound libraries through baked folders, using a
// scratch folder that is emptied before a test and removed after it. The first test writes with
// WriteWav and reads with ReadWav; the second feeds ReadWav hand-built bytes from Wav16, which the
// fixture's Write puts on disk. The last bakes a library from recipe text, then loads it back in
// several ways and compares each with the library it came from.
class BakedClipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = hubline::testing::FreshFolder("wav").string();
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The unnamed stream closes at the end of its statement, so the bytes are on disk before the
  // path is returned. Writing the same name again replaces the old contents.
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    return dir + "/" + name;
  }
  std::string dir;
};

TEST_F(BakedClipsTest, ClipsReadBackSampleForSample) {
  std::vector<float> samples;
  for (int i = 0; i < 999; ++i) samples.push_back(std::sin(i * 0.01f) * 0.8f);
  const AudioClip stereo("tone", 44100, 3, samples);  // 333 frames of three channels
  ASSERT_TRUE(WriteWav(stereo, dir + "/tone.wav"));
  const AudioClipPtr back = ReadWav(dir + "/tone.wav", "tone");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->name(), "tone");
  EXPECT_EQ(back->frequency(), 44100);
  EXPECT_EQ(back->channels(), 3);
  // The vectors are compared exactly, so a writer that rounded the samples to 16 bits would fail
  // here.
  EXPECT_EQ(back->samples(), samples);

  const AudioClip empty("quiet", 48000, 1, {});
  // A clip with no frames is valid: it must read back as a clip of zero frames, not as null.
  ASSERT_TRUE(WriteWav(empty, dir + "/quiet.wav"));
  ASSERT_NE(ReadWav(dir + "/quiet.wav", "quiet"), nullptr);
  EXPECT_EQ(ReadWav(dir + "/quiet.wav", "quiet")->frames(), 0u);
}

// Builds a mono 22050 Hz file in memory. The format, bit depth and declared data size can be set
// to bad values while the sample bytes stay the same; a dataSizeOverride of 0 means the true size.
std::string Wav16(const std::vector<int16_t>& samples, uint16_t format = 1, uint16_t bits = 16,
                  uint32_t dataSizeOverride = 0) {
  auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  // The LIST chunk declares 3 bytes, and the extra zero pads it to an even length. A reader that
  // skips only the declared 3 bytes would look for "fmt " one byte too early.
  std::string out = "RIFF" + u32(36 + data) + "WAVE" + "LIST" + u32(3) + "abc" + std::string(1, 0);
  out += "fmt " + u32(16) + u16(format) + u16(1) + u32(22050) + u32(44100) + u16(2) + u16(bits);
  out += "data" + u32(dataSizeOverride ? dataSizeOverride : data);
  out.append(reinterpret_cast<const char*>(samples.data()), data);
  return out;
}

TEST_F(BakedClipsTest, SixteenBitFilesReadAndBrokenOnesAreRefusedWithAReason) {
  const AudioClipPtr pcm = ReadWav(Write("pcm.wav", Wav16({0, 16384, -32768})), "pcm");
  ASSERT_NE(pcm, nullptr) << "an odd-sized chunk before the format is skipped";
  EXPECT_EQ(pcm->frequency(), 22050);
  // Samples are scaled by 1/32768: 16384 gives 0.5 and -32768 gives exactly -1.
  EXPECT_EQ(pcm->samples(), (std::vector<float>{0.0f, 0.5f, -1.0f}));

  const std::string good = Wav16({1, 2, 3, 4});
  // The good file is 64 bytes: 12 of RIFF header, 12 of LIST, 24 of format, 8 of data header and 8
  // of samples. Cutting 3 leaves 5 of the 8 promised sample bytes, and keeping 12 + 12 + 24 = 48
  // stops just before the data chunk.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not RIFF", "RIFX" + good.substr(4)},
      {"cut in the samples", good.substr(0, good.size() - 3)},
      {"8-bit samples", Wav16({1, 2}, 1, 8)},
      {"a compressed format", Wav16({1, 2}, 2, 16)},
      {"a data chunk larger than any clip", Wav16({1, 2}, 1, 16, 0xFFFFFFF0u)},
      {"no data chunk", good.substr(0, 12 + 12 + 24)},
  };
  for (const auto& c : cases) {
    // Declared inside the loop, so a message left by one case cannot satisfy the next.
    std::string error;
    EXPECT_EQ(ReadWav(Write("bad.wav", c.bytes), "bad", &error), nullptr) << c.what;
    EXPECT_NE(error.find("bad.wav"), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  EXPECT_EQ(ReadWav(dir + "/none.wav", "none", &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST_F(BakedClipsTest, ABakedLibraryReadsWithOrWithoutItsSamples) {
  // The second name holds a slash, which cannot stand in a file name, so baking has to store that
  // clip under some other name and still find it by the original.
  const std::string recipes = R"({"sounds": {
    "Beep": {"volume": 0.4, "layers": [{"wave": "sine", "note": "A4", "duration": 0.05}]},
    "Odd name/with slash": {"layers": [{"wave": "noise", "notes": [1], "duration": 0.02}]}}})";
  const AudioClipLibrary made = AudioClipLibrary::LoadText(recipes, "test.json");
  ASSERT_TRUE(made.WriteBaked(dir));

  const AudioClipLibrary full = AudioClipLibrary::LoadBaked(dir, true);
  ASSERT_EQ(full.names(), made.names());
  EXPECT_EQ(full.clip("Beep")->samples(), made.clip("Beep")->samples());
  EXPECT_FLOAT_EQ(full.Find("Beep")->volume, 0.4f);
  EXPECT_NE(full.clip("Odd name/with slash"), nullptr);

  const AudioClipLibrary names = AudioClipLibrary::LoadBaked(dir, false);
  EXPECT_EQ(names.names(), made.names());
  EXPECT_EQ(names.clip("Beep"), nullptr) << "no device: no samples read";
  EXPECT_FLOAT_EQ(names.Find("Beep")->volume, 0.4f);

  std::ofstream(dir + "/recipes.json") << recipes;
  const AudioClipLibrary unbaked = AudioClipLibrary::LoadNamesOnly(dir + "/recipes.json");
  EXPECT_EQ(unbaked.names(), made.names());
  EXPECT_EQ(unbaked.clip("Beep"), nullptr);

  // One clip file gone: that sound stays silent with one error; the rest still read.
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find("Beep") != std::string::npos) fs::remove(entry);
  }
  // Capturing starts after the earlier loads, so the count covers just the load with the missing
  // clip.
  LogCapture log;
  const AudioClipLibrary partly = AudioClipLibrary::LoadBaked(dir, true);
  EXPECT_EQ(partly.clip("Beep"), nullptr);
  EXPECT_NE(partly.clip("Odd name/with slash"), nullptr);
  EXPECT_EQ(log.Count("Beep"), 1u);
  EXPECT_EQ(AudioClipLibrary::LoadBaked(dir + "/nowhere", true).size(), 0u);
}

}  // namespace
}  // namespace engine
