/*
 * Checks what a clip makes of the samples and format it is given, from scaling 16-bit values to
 * repairing input it cannot use as it stands.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "engine/base/log.h"

namespace engine {
namespace {

TEST(AudioClipTest, Int16SamplesBecomeFloatsAndStereoCountsFrames) {
  // Samples are interleaved: 6 values in 2 channels are 3 frames, which last 1 s at 3 Hz. Scaling
  // divides by 32768, so 16384 becomes 0.5 and 32767 falls just short of 1.
  const std::array<int16_t, 6> pcm{-32768, 32767, 16384, 0, -16384, 0};
  AudioClipPtr clip = AudioClip::FromInt16("stereo", 3, 2, pcm);
  EXPECT_EQ(clip->frames(), 3u);
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  EXPECT_FLOAT_EQ(clip->samples()[0], -1.0f);
  EXPECT_NEAR(clip->samples()[1], 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(clip->samples()[2], 0.5f);
  EXPECT_FLOAT_EQ(clip->samples()[4], -0.5f);
}

TEST(AudioClipTest, OutOfRangeSamplesAreClampedAndNaNIsSilence) {
  AudioClip clip("wild", 10, 1, {2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()});
  EXPECT_EQ(clip.samples(), (std::vector<float>{1.0f, -1.0f, 0.0f}));
}

TEST(AudioClipTest, ImpossibleFormatIsLoggedAndReplaced) {
  LogCapture log;
  // With one channel put in place of -2, the two samples count as two frames.
  AudioClip clip("broken", 0, -2, {0.1f, 0.2f});
  EXPECT_EQ(log.Count("broken"), 1u);
  EXPECT_EQ(clip.frequency(), 48000);
  EXPECT_EQ(clip.channels(), 1);
  EXPECT_EQ(clip.frames(), 2u);
}

TEST(AudioClipTest, TrailingPartialFrameIsDropped) {
  // Three samples in two channels make one whole frame; 0.3 has no partner and goes.
  AudioClip clip("odd", 100, 2, {0.1f, 0.2f, 0.3f});
  EXPECT_EQ(clip.frames(), 1u);
  EXPECT_EQ(clip.samples().size(), 2u);
}

}  // namespace
}  // namespace engine
