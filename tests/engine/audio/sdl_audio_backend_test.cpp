// Runs against SDL's dummy driver, which plays in real time into nothing.
#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/base/log.h"

namespace engine {
namespace {

AudioClipPtr Tone(const char* name, float seconds, int rate = 48000) {
  std::vector<float> samples(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.2f * std::sin(0.05f * i);
  return std::make_shared<AudioClip>(name, rate, 1, std::move(samples));
}

class SdlAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    audio_ = SdlAudioBackend::Open();
    if (!audio_) GTEST_SKIP() << "no SDL audio device can be opened here";
  }
  std::unique_ptr<SdlAudioBackend> audio_;
};

TEST_F(SdlAudioBackendTest, OpensAtAStandardRate) {
  EXPECT_TRUE(audio_->deviceFrequency() == 48000 || audio_->deviceFrequency() == 44100)
      << audio_->deviceFrequency();
  EXPECT_GE(audio_->deviceChannels(), 1);
}

TEST_F(SdlAudioBackendTest, SecondDeviceIsRefusedWhileOneIsOpen) {
  LogCapture log;
  EXPECT_EQ(SdlAudioBackend::Open(), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SdlAudioBackendTest, MusicLoopsMutesAndStops) {
  audio_->PlayMusic(Tone("music", 0.2f), true);
  SDL_Delay(400);  // longer than the clip: only looping keeps it going
  EXPECT_TRUE(audio_->isMusicPlaying());
  audio_->SetMusicVolume(0.5f);
  audio_->SetMusicMuted(true);
  EXPECT_TRUE(audio_->isMusicPlaying());
  EXPECT_FLOAT_EQ(audio_->musicVolume(), 0.5f);
  audio_->StopMusic();
  EXPECT_FALSE(audio_->isMusicPlaying());
}

TEST_F(SdlAudioBackendTest, OneShotPlaysToItsEnd) {
  // A clip at another rate is converted on the way to the device.
  VoiceId shot = audio_->PlayOneShot(Tone("shot", 0.05f, 22050), 0.8f);
  ASSERT_NE(shot, kNoVoice);
  EXPECT_TRUE(audio_->isVoicePlaying(shot));
  for (int waited = 0; waited < 2000 && audio_->isVoicePlaying(shot); waited += 10) SDL_Delay(10);
  EXPECT_FALSE(audio_->isVoicePlaying(shot));
}

TEST_F(SdlAudioBackendTest, StereoInt16ClipPlaysAndStops) {
  std::vector<int16_t> pcm(48000 * 2, 1000);
  VoiceId voice = audio_->PlayVoice(AudioClip::FromInt16("stereo", 48000, 2, pcm), 1.0f, true);
  ASSERT_NE(voice, kNoVoice);
  audio_->SetVoiceVolume(voice, 0.3f);
  EXPECT_TRUE(audio_->isVoicePlaying(voice));
  audio_->StopVoice(voice);
  EXPECT_FALSE(audio_->isVoicePlaying(voice));
}

TEST_F(SdlAudioBackendTest, BusyDeviceGivesTheOldestVoicesPlaceToNewOnes) {
  AudioClipPtr longClip = Tone("long", 2.0f);
  VoiceId hum = audio_->PlayVoice(longClip, 0.1f, true);
  std::array<VoiceId, 40> voices{};
  for (VoiceId& v : voices) v = audio_->PlayOneShot(longClip, 0.1f);
  for (VoiceId v : voices) EXPECT_NE(v, kNoVoice);
  EXPECT_FALSE(audio_->isVoicePlaying(voices.front()));  // its channel went to a newer voice
  EXPECT_TRUE(audio_->isVoicePlaying(voices.back()));
  // Stopping a voice that lost its channel must not stop the newer one now on that channel.
  audio_->StopVoice(voices.front());
  int playing = 0;
  for (VoiceId v : voices) playing += audio_->isVoicePlaying(v);
  EXPECT_EQ(playing, 31);
  EXPECT_TRUE(audio_->isVoicePlaying(hum));  // a looping voice is kept over one-shots
  // The music channel is never taken by a voice.
  audio_->PlayMusic(longClip, true);
  audio_->PlayOneShot(longClip, 0.1f);
  EXPECT_TRUE(audio_->isMusicPlaying());
}

TEST_F(SdlAudioBackendTest, MissingOrEmptyClipStartsNothing) {
  EXPECT_EQ(audio_->PlayOneShot(nullptr, 1.0f), kNoVoice);
  EXPECT_EQ(audio_->PlayOneShot(
                std::make_shared<AudioClip>("empty", 48000, 1, std::vector<float>{}), 1.0f),
            kNoVoice);
  audio_->PlayMusic(nullptr, true);
  EXPECT_FALSE(audio_->isMusicPlaying());
}

}  // namespace
}  // namespace engine
