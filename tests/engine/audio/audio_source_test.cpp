/*
 * Runs an audio source against the silent backend, which records what is started and keeps time as
 * the world is stepped. The tests act on the source and read the result from the backend:
 * voicesStarted() also keeps voices that have ended, in starting order, while liveVoiceCount()
 * counts only those still sounding.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// At 100 Hz and one channel, 0.5 s gives 50 samples, so a clip's length follows directly from the
// seconds asked for.
AudioClipPtr Clip(const char* name, float seconds) {
  return std::make_shared<AudioClip>(name, 100, 1,
                                     std::vector<float>(static_cast<size_t>(seconds * 100), 0.1f));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioSystem::Init(true);
    audio_ = dynamic_cast<NullAudioBackend*>(&AudioSystem::Get());
    // A fatal failure in SetUp keeps the test body from running, so the tests can use audio_
    // without checking it.
    ASSERT_NE(audio_, nullptr);
    go_ = GameObject::Create("speaker");
    source_ = go_->AddComponent<AudioSource>();
  }
  // world_ is a member and outlives this call, so sources still in it are destroyed after the
  // audio system has shut down. audio_ must not be used from here on.
  void TearDown() override { AudioSystem::Shutdown(); }

  World world_;
  NullAudioBackend* audio_ = nullptr;
  GameObject* go_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, PlayRunsTheClipForItsLengthOnTheRealClock) {
  source_->clip = Clip("jingle", 0.5f);
  source_->SetVolume(0.7f);
  source_->Play();
  ASSERT_EQ(audio_->voicesStarted().size(), 1u);
  EXPECT_EQ(audio_->voicesStarted()[0].clip, source_->clip);
  EXPECT_FLOAT_EQ(audio_->voicesStarted()[0].volume, 0.7f);
  EXPECT_FALSE(audio_->voicesStarted()[0].loop);
  EXPECT_TRUE(source_->isPlaying());

  // Sound does not stop with the game clock: a paused game still hears it end.
  Time::SetTimeScale(0.0f);
  // The clip lasts 0.5 s: 0.3 s is inside it, 0.6 s is past its end.
  world_.StepSeconds(0.3f);
  EXPECT_TRUE(source_->isPlaying());
  world_.StepSeconds(0.3f);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, LoopedClipPlaysOnAndPlayAgainRestartsIt) {
  source_->clip = Clip("music", 0.5f);
  source_->loop = true;
  source_->Play();
  // Two seconds are four times the clip's length, so only looping can keep it playing.
  world_.StepSeconds(2.0f);
  EXPECT_TRUE(source_->isPlaying());

  source_->Play();
  EXPECT_EQ(audio_->voicesStarted().size(), 2u);
  EXPECT_EQ(audio_->liveVoiceCount(), 1u);  // the first run was replaced, not doubled
  EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFollowTheSourceVolume) {
  source_->clip = Clip("music", 5.0f);
  source_->SetVolume(0.8f);
  source_->Play();
  source_->PlayOneShot(Clip("hit", 5.0f), 0.5f);
  source_->PlayOneShot(Clip("coin", 5.0f));
  ASSERT_EQ(audio_->voicesStarted().size(), 3u);
  // A one-shot's own scale is multiplied by the source's volume: 0.5 * 0.8 = 0.4. Without a scale
  // it plays at the source's 0.8.
  EXPECT_FLOAT_EQ(audio_->voicesStarted()[1].volume, 0.4f);
  EXPECT_FLOAT_EQ(audio_->voicesStarted()[2].volume, 0.8f);
  EXPECT_EQ(audio_->liveVoiceCount(), 3u);
  EXPECT_TRUE(source_->isPlaying());

  source_->SetVolume(0.0f);
  // A volume change also reaches voices that are already sounding, one-shots included. The 5 s
  // clips keep all three alive, which matters because the backend reports -1 for a dead voice.
  for (const auto& started : audio_->voicesStarted()) {
    EXPECT_FLOAT_EQ(audio_->voiceVolume(started.id), 0.0f);
  }
  // Stop ends the one-shots along with the main clip.
  source_->Stop();
  EXPECT_EQ(audio_->liveVoiceCount(), 0u);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, StopOnOneSourceLeavesOtherSourcesSounding) {
  auto* other = GameObject::Create("other")->AddComponent<AudioSource>();
  other->PlayOneShot(Clip("long", 5.0f));
  source_->PlayOneShot(Clip("short", 5.0f));
  source_->Stop();
  EXPECT_EQ(audio_->liveVoiceCount(), 1u);
  // Entry 0 is the other source's voice, as it was started first.
  EXPECT_TRUE(audio_->isVoicePlaying(audio_->voicesStarted()[0].id));
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheObjectSilencesIt) {
  source_->clip = Clip("music", 5.0f);
  source_->loop = true;
  source_->Play();
  source_->PlayOneShot(Clip("hit", 5.0f));
  go_->SetActive(false);
  // Checked without a world step: deactivation silences the loop and the one-shot at once.
  EXPECT_EQ(audio_->liveVoiceCount(), 0u);

  go_->SetActive(true);
  // Starts a new voice, so that destroying the object has something to silence.
  source_->Play();
  World::Current().Destroy(go_);
  world_.Step(0.016f);
  EXPECT_EQ(audio_->liveVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, InactiveSourceOrMissingClipStartsNothing) {
  source_->Play();  // no clip: quietly nothing
  EXPECT_FALSE(source_->isPlaying());
  {
    // The inner scope ends this capture before the next one begins, so each count covers only its
    // own calls.
    LogCapture log;
    source_->PlayOneShot(nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
  }
  source_->clip = Clip("music", 5.0f);
  go_->SetActive(false);
  LogCapture log;
  source_->Play();
  source_->PlayOneShot(source_->clip);
  // On an inactive object both calls are refused with one log line each, even though the clip is
  // valid.
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(audio_->voicesStarted().empty());
}

}  // namespace
}  // namespace engine
