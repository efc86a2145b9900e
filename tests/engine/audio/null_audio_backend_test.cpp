/*
 * Checks the silent backend, which keeps account of music and voices without a device. Its time
 * moves only by the seconds passed to Update, so a test can stop just before or after a clip's
 * end. Music is a single slot with a count of its starts; voices have ids, and the record of those
 * started stays after they end.
 */
#include "engine/audio/null_audio_backend.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// At 100 Hz, 2 s gives 200 samples and 0 s gives an empty clip, which the last test relies on.
AudioClipPtr Clip(const char* name, float seconds) {
  return std::make_shared<AudioClip>(name, 100, 1,
                                     std::vector<float>(static_cast<size_t>(seconds * 100), 0.1f));
}

TEST(NullAudioBackendTest, MusicRecordsClipLoopVolumeAndRestarts) {
  NullAudioBackend audio;
  AudioClipPtr menu = Clip("menu", 2.0f);
  audio.SetMusicVolume(0.7f);
  audio.PlayMusic(menu, true);
  EXPECT_EQ(audio.musicClip(), menu);
  EXPECT_TRUE(audio.musicLooping());
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.7f);

  audio.Update(2.5f);  // wraps round
  EXPECT_TRUE(audio.isMusicPlaying());
  // 2.5 s into a looping 2 s clip is 0.5 s into its second round.
  EXPECT_NEAR(audio.musicPosition(), 0.5f, 1e-5f);

  // Playing again starts over from the beginning, even with the same clip.
  audio.PlayMusic(menu, true);
  EXPECT_EQ(audio.musicStarts(), 2);
  EXPECT_FLOAT_EQ(audio.musicPosition(), 0.0f);

  audio.StopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_EQ(audio.musicClip(), menu);  // still shows what was last asked for
}

TEST(NullAudioBackendTest, MutedMusicKeepsItsPlace) {
  NullAudioBackend audio;
  audio.PlayMusic(Clip("menu", 2.0f), true);
  audio.SetMusicMuted(true);
  // Time passes while muted: muting takes away the sound but does not pause, so the position
  // afterwards is 0.5 s rather than 0.
  audio.Update(0.5f);
  EXPECT_TRUE(audio.musicMuted());
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.SetMusicMuted(false);
  EXPECT_NEAR(audio.musicPosition(), 0.5f, 1e-5f);
}

TEST(NullAudioBackendTest, MusicThatDoesNotLoopEndsAfterItsLength) {
  NullAudioBackend audio;
  audio.PlayMusic(Clip("jingle", 1.0f), false);
  // Still inside the 1 s clip at 0.9 s, past its end at 1.1 s.
  audio.Update(0.9f);
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.Update(0.2f);
  EXPECT_FALSE(audio.isMusicPlaying());
}

TEST(NullAudioBackendTest, VolumesAreClampedToTheUnitRange) {
  // NaN needs a case of its own because every ordered comparison with it is false, so a plain
  // clamp can let it through. It has to come out as 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float asked;
    float kept;
  } const cases[] = {{0.3f, 0.3f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {nan, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    // A new backend for each case, so no volume carries over from the one before.
    NullAudioBackend audio;
    audio.SetMusicVolume(c.asked);
    EXPECT_FLOAT_EQ(audio.musicVolume(), c.kept);
    VoiceId voice = audio.PlayOneShot(Clip("hit", 1.0f), c.asked);
    EXPECT_FLOAT_EQ(audio.voiceVolume(voice), c.kept);
    // The record holds the clamped volume too, not the one asked for.
    EXPECT_FLOAT_EQ(audio.voicesStarted().back().volume, c.kept);
  }
}

TEST(NullAudioBackendTest, OneShotsAreRecordedAndEndAfterTheirClip) {
  NullAudioBackend audio;
  AudioClipPtr hit = Clip("hit", 0.5f);
  AudioClipPtr coin = Clip("coin", 1.0f);
  VoiceId a = audio.PlayOneShot(hit, 0.7f);
  VoiceId b = audio.PlayOneShot(coin, 0.4f);
  EXPECT_NE(a, kNoVoice);
  EXPECT_NE(a, b);
  ASSERT_EQ(audio.voicesStarted().size(), 2u);
  EXPECT_EQ(audio.voicesStarted()[0].clip, hit);
  EXPECT_FLOAT_EQ(audio.voicesStarted()[0].volume, 0.7f);
  EXPECT_FALSE(audio.voicesStarted()[0].loop);
  EXPECT_EQ(audio.voicesStarted()[1].clip, coin);

  // 0.6 s is past the 0.5 s clip but inside the 1 s one, which ends by 1.1 s.
  audio.Update(0.6f);
  EXPECT_FALSE(audio.isVoicePlaying(a));
  EXPECT_TRUE(audio.isVoicePlaying(b));
  audio.Update(0.5f);
  EXPECT_FALSE(audio.isVoicePlaying(b));
  EXPECT_EQ(audio.liveVoiceCount(), 0u);
  EXPECT_EQ(audio.voicesStarted().size(), 2u);  // the record outlives the voices
}

TEST(NullAudioBackendTest, LoopingVoicePlaysUntilStoppedAndOnlyItStops) {
  NullAudioBackend audio;
  VoiceId loop = audio.PlayVoice(Clip("engine", 0.5f), 1.0f, true);
  // At 5 s the one-shot outlasts the 3 s step, so it can show that stopping the loop leaves other
  // voices alone.
  VoiceId shot = audio.PlayOneShot(Clip("hit", 5.0f), 1.0f);
  audio.Update(3.0f);
  EXPECT_TRUE(audio.isVoicePlaying(loop));
  audio.SetVoiceVolume(loop, 0.25f);
  EXPECT_FLOAT_EQ(audio.voiceVolume(loop), 0.25f);

  audio.StopVoice(loop);
  EXPECT_FALSE(audio.isVoicePlaying(loop));
  EXPECT_TRUE(audio.isVoicePlaying(shot));
  // Calls on a dead voice change nothing.
  audio.StopVoice(loop);
  audio.SetVoiceVolume(loop, 1.0f);
  // -1 lies outside the 0 to 1 range of real volumes and marks a voice that is no longer there;
  // setting its volume did not bring it back.
  EXPECT_FLOAT_EQ(audio.voiceVolume(loop), -1.0f);
  EXPECT_TRUE(audio.isVoicePlaying(shot));
}

TEST(NullAudioBackendTest, MissingOrEmptyClipStartsNothingAudible) {
  NullAudioBackend audio;
  // A null clip gets no id and leaves no record.
  EXPECT_EQ(audio.PlayOneShot(nullptr, 1.0f), kNoVoice);
  EXPECT_TRUE(audio.voicesStarted().empty());
  audio.PlayMusic(nullptr, true);
  EXPECT_FALSE(audio.isMusicPlaying());

  // An empty clip, unlike a null one, gets a real id and a record, but does not count as playing
  // even before the first Update. The SDL backend returns kNoVoice for such a clip, so callers
  // must not rely on getting an id.
  VoiceId empty = audio.PlayOneShot(Clip("empty", 0.0f), 1.0f);
  EXPECT_NE(empty, kNoVoice);
  EXPECT_FALSE(audio.isVoicePlaying(empty));
  EXPECT_EQ(audio.voicesStarted().size(), 1u);
  audio.Update(1.0f);  // and stepping past it is harmless
}

}  // namespace
}  // namespace engine
