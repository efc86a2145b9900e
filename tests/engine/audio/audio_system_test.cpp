/*
 * Checks which backend stands behind the audio system in each state. A silent one serves before
 * Init, after Shutdown, in headless mode and when no device opens; otherwise it is the SDL one,
 * and hasDevice() tells the two apart. The system is shared by the process, so the fixture shuts
 * it down after each test.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/base/log.h"

namespace engine {
namespace {

class AudioSystemTest : public ::testing::Test {
 protected:
  void TearDown() override { AudioSystem::Shutdown(); }
};

TEST_F(AudioSystemTest, BeforeInitAndAfterShutdownCallsReachASilentBackend) {
  EXPECT_NE(dynamic_cast<NullAudioBackend*>(&AudioSystem::Get()), nullptr);
  EXPECT_FALSE(AudioSystem::hasDevice());
  AudioSystem::Init(true);
  AudioSystem::Shutdown();
  EXPECT_NE(dynamic_cast<NullAudioBackend*>(&AudioSystem::Get()), nullptr);
}

TEST_F(AudioSystemTest, HeadlessNeverOpensADevice) {
  AudioSystem::Init(true);
  auto* null = dynamic_cast<NullAudioBackend*>(&AudioSystem::Get());
  ASSERT_NE(null, nullptr);
  EXPECT_FALSE(AudioSystem::hasDevice());
  // The device is still free for anyone else.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The returned owner is a temporary, so this second backend is destroyed again at the end of the
  // statement.
  EXPECT_NE(SdlAudioBackend::Open(), nullptr);

  auto clip = std::make_shared<AudioClip>("c", 10, 1, std::vector<float>(10, 0.1f));
  VoiceId voice = AudioSystem::Get().PlayOneShot(clip, 1.0f);
  // Ten samples at 10 Hz last 1 s, so 1.5 s takes the voice past its end.
  AudioSystem::Update(1.5f);
  EXPECT_FALSE(AudioSystem::Get().isVoicePlaying(voice));
  EXPECT_EQ(null->voicesStarted().size(), 1u);
}

TEST_F(AudioSystemTest, DesktopOpensTheDeviceOrFallsBackToSilence) {
  // The final 0 keeps a driver already chosen in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  AudioSystem::Init(false);
  if (!AudioSystem::hasDevice()) {
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(&AudioSystem::Get()), nullptr);
    GTEST_SKIP() << "no SDL audio device can be opened here";
  }
  EXPECT_NE(dynamic_cast<SdlAudioBackend*>(&AudioSystem::Get()), nullptr);
  // Init again replaces the open device rather than failing on it.
  AudioSystem::Init(false);
  EXPECT_TRUE(AudioSystem::hasDevice());
}

TEST_F(AudioSystemTest, DesktopWithoutAnyDeviceWarnsAndPlaysSilently) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // Copied because the setenv below may invalidate the pointer that getenv returned.
  const std::string kept = previous ? previous : "";
  // Overwrites with 1, since opening must fail here even where a working driver is set.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  AudioSystem::Init(false);
  EXPECT_TRUE(log.Contains("no sound device"));
  EXPECT_FALSE(AudioSystem::hasDevice());
  EXPECT_NE(dynamic_cast<NullAudioBackend*>(&AudioSystem::Get()), nullptr);
  // The environment is shared with later tests. A variable that was not set is removed rather than
  // set to an empty string, which would not be the same state.
  if (previous) {
    setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace
}  // namespace engine
