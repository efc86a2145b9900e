// Each scene holds its own object pool: the start scene's goes with it, idle objects and all,
// and a sound source that was out playing when the scene changed survives and is filed in the
// battle's pool when it comes back.
#include <gtest/gtest.h>

#include "core/audio/audio_manager.h"
#include "core/pool/object_pool.h"
#include "engine/time/time.h"
#include "tests/app/headless_run.h"

using namespace engine;

namespace {

TEST(ScenePool, EveryScenesPoolGoesWithItAndReturningSourcesJoinTheCurrentOne) {
  HeadlessRun run("scene-pool");
  World& world = run.world();
  EXPECT_EQ(run.keptRoot()->GetComponent<ObjectPool>(), nullptr) << "no pool is kept";
  Ref<ObjectPool> startPool(ObjectPool::instance());
  ASSERT_TRUE(startPool) << "the scene the holder starts in holds a pool";
  EXPECT_NE(startPool->gameObject()->scene(), &world.keptScene());

  world.StepFrames(2);  // the holder starts: the sound service takes its first source
  AudioManager* audio = AudioManager::GetInstance();
  ASSERT_NE(audio, nullptr);
  ASSERT_TRUE(audio->initialised());
  ASSERT_TRUE(audio->HasSound(Sound::ButtonClick));
  const std::string source = audio->sfxSourceTemplate.name();

  // Two effects play out and go back into the start scene's pool.
  Ref<AudioSource> first(AudioManager::CallPlaySFX(Sound::ButtonClick)->currentSfxSource());
  Ref<AudioSource> second(AudioManager::CallPlaySFX(Sound::ButtonClick)->currentSfxSource());
  ASSERT_TRUE(first && second);
  world.StepSeconds(3);
  ASSERT_EQ(first->transform()->parent(), startPool->transform());
  ASSERT_EQ(second->transform()->parent(), startPool->transform());

  // Paused, one of them is out again (under the kept sound service) when the battle loads.
  Time::SetTimeScale(0);
  AudioManager::CallPlaySFX(Sound::ButtonClick);
  ASSERT_TRUE(audio->currentSfxSource() == first.get());
  ASSERT_EQ(first->transform()->parent(), audio->transform());
  run.OpenBattle(0);

  EXPECT_FALSE(startPool) << "destroyed with its scene";
  EXPECT_FALSE(second) << "its idle objects went with it";
  ASSERT_TRUE(first) << "a source out playing survives the change";
  ObjectPool* battlePool = ObjectPool::instance();
  ASSERT_NE(battlePool, nullptr) << "the battle's own pool registered";
  EXPECT_EQ(battlePool->gameObject()->scene(), &world.activeScene());
  EXPECT_EQ(battlePool->IdleCount(source), 0);

  world.StepSeconds(6);  // the battle starts paused; its first shop closes and play begins
  EXPECT_EQ(first->transform()->parent(), battlePool->transform())
      << "filed in the pool current when it came back";
  EXPECT_GE(battlePool->IdleCount(source), 1);
}

}  // namespace
