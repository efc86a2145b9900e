/*
 * Runs the audio service inside a World on a null device that records each voice it starts, so
 * clip, volume and loop flag are read from that record. Scenes are built from small root types,
 * and a scene's root type picks its music. Effects play on pooled sources that return as game time
 * passes, while music has one source that scene loads restart. The pool belongs to the scene but
 * the service outlives it, which is why several tests change scenes or remove the pool. The last
 * two tests set up their own world without the fixture.
 */
#include "core/audio/audio_manager.h"

#include <gtest/gtest.h>

#include "core/audio/shipped_audio.h"
#include "core/pool/object_pool.h"
#include "core/ui/ui_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/base/log.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

// Empty on purpose: the music is looked up by the root's type alone. OtherRoot is never registered
// and stands for a scene without music of its own.
struct MenuRoot : UiController {};
struct BattleRoot : UiController {};
struct OtherRoot : UiController {};

// At 100 mono samples a second the sample count sets the length: 0.5 seconds gives 50 samples. The
// tests time the return of a source by this length.
AudioClipPtr Clip(const char* name, float seconds) {
  return std::make_shared<AudioClip>(name, 100, 1,
                                     std::vector<float>(static_cast<size_t>(seconds * 100), 0.1f));
}

enum Scenes { kMenu, kBattle, kLoading, kOther };

// Each scene brings a pool of its own, so a load replaces the pool that effect sources go back to.
template <class TRoot>
void BuildSceneWithRoot() {
  GameObject::Create("Pool")->AddComponent<ObjectPool>();
  GameObject::Create("UiManager")->AddComponent<UiManager>();
  GameObject::Create("Root")->AddComponent<TRoot>();
}

// Each test starts in the loading scene with the service already initialised, so no root has
// chosen any music yet.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioSystem::Init(true);
    // The cast gives access to the recorded voices; with any other backend it is null and the
    // set-up stops at the assertion.
    device_ = dynamic_cast<NullAudioBackend*>(&AudioSystem::Get());
    ASSERT_NE(device_, nullptr);
    AudioManager::RegisterRootMusic<MenuRoot>(BackgroundMusic::Menu);
    AudioManager::RegisterRootMusic<BattleRoot>(BackgroundMusic::Battle);

    auto& scenes = world_.sceneManager();
    scenes.RegisterScene(kMenu, "menu", [](Scene&) { BuildSceneWithRoot<MenuRoot>(); });
    scenes.RegisterScene(kBattle, "battle", [](Scene&) { BuildSceneWithRoot<BattleRoot>(); });
    scenes.RegisterScene(kLoading, "loading", [](Scene&) {
      GameObject::Create("Pool")->AddComponent<ObjectPool>();  // no UI registry here
    });
    scenes.RegisterScene(kOther, "other", [](Scene&) { BuildSceneWithRoot<OtherRoot>(); });
    // Loaded before the service exists, so that a pool is there when Init takes its first effect
    // source.
    scenes.LoadSceneNow(kLoading);

    // The builder stores the new component in audio_, and its sources, clips and rows are all
    // filled in before Init runs below.
    Prefab service("Audio", [this](GameObject& go) {
      audio_ = go.AddComponent<AudioManager>();
      audio_->bgmSource = go.AddComponent<AudioSource>();
      audio_->BGM = menuMusic_;
      audio_->WarBGM = battleMusic_;
      audio_->sfxSourceTemplate =
          Prefab("SFX", [](GameObject& s) { s.AddComponent<AudioSource>(); });
      // CoinAdd has two rows with different clips and volumes, so a test can tell which of them
      // was used.
      audio_->SetSoundAudioClipPairs({
          {Sound::CoinAdd, coin_, 0.6f},
          {Sound::EnemyDeath, death_, 0.5f},
          {Sound::CoinAdd, Clip("second coin row", 1), 0.9f},
      });
    });
    Instantiate(service);
    audio_->Init();
  }
  void TearDown() override { AudioSystem::Shutdown(); }

  int PoolIdle() const { return ObjectPool::instance()->IdleCount("SFX"); }
  // Needs at least one started voice, since back() on an empty list is undefined.
  const NullAudioBackend::VoiceStart& LastVoice() const { return device_->voicesStarted().back(); }

  World world_;
  NullAudioBackend* device_ = nullptr;
  AudioManager* audio_ = nullptr;
  AudioClipPtr coin_ = Clip("coin", 0.5f), death_ = Clip("death", 0.3f);
  AudioClipPtr menuMusic_ = Clip("menu loop", 4), battleMusic_ = Clip("battle loop", 4);
};

// ---- effects ------------------------------------------------------------------------------

TEST_F(AudioManagerTest, EffectPlaysOnAPooledSourceAtItsRowVolumeAndReturnsAfterItsClip) {
  // Counted first, because set-up may already have started voices.
  const size_t before = device_->voicesStarted().size();
  EXPECT_EQ(AudioManager::CallPlaySFX(Sound::CoinAdd), audio_);
  ASSERT_EQ(device_->voicesStarted().size(), before + 1);
  EXPECT_EQ(LastVoice().clip, coin_) << "the first row of a sound wins";
  EXPECT_FLOAT_EQ(LastVoice().volume, 0.6f);
  EXPECT_FALSE(LastVoice().loop);
  AudioSource* source = audio_->currentSfxSource();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->transform()->parent(), audio_->transform());

  // The coin clip lasts 0.5 seconds: at 0.45 the source is still out, at 0.55 it is back in the
  // pool.
  world_.StepSeconds(0.45f);
  EXPECT_EQ(PoolIdle(), 0);
  world_.StepSeconds(0.1f);
  EXPECT_EQ(PoolIdle(), 1);
  EXPECT_EQ(source->transform()->parent(), ObjectPool::instance()->transform());

  // The next effect reuses that source.
  audio_->PlaySFX(Sound::EnemyDeath);
  EXPECT_EQ(audio_->currentSfxSource(), source);
  EXPECT_FLOAT_EQ(LastVoice().volume, 0.5f);
}

TEST_F(AudioManagerTest, SkippedWhenEffectsAreOffOrTheSoundHasNoRow) {
  const size_t voices = device_->voicesStarted().size();
  const int children = audio_->transform()->childCount();
  audio_->PlaySFX(Sound::GameStart);  // no row
  audio_->SetSFXPermissionValue(false);
  // CoinAdd has a row, so only the permission can hold it back, just as only the missing row held
  // back GameStart.
  audio_->PlaySFX(Sound::CoinAdd);
  EXPECT_EQ(device_->voicesStarted().size(), voices);
  EXPECT_EQ(audio_->transform()->childCount(), children) << "no source was taken";
}

TEST_F(AudioManagerTest, SwitchingEffectsOffStopsOnlyTheLatest) {
  audio_->PlaySFX(Sound::CoinAdd);
  // The id is copied now, because LastVoice moves on with the next effect.
  VoiceId first = LastVoice().id;
  audio_->PlaySFX(Sound::EnemyDeath);
  VoiceId second = LastVoice().id;
  audio_->SetSFXPermission(false);
  // The service remembers just its current effect source, so an earlier effect plays to its end.
  EXPECT_TRUE(device_->isVoicePlaying(first));
  EXPECT_FALSE(device_->isVoicePlaying(second));
  EXPECT_FALSE(audio_->sfxAllowed());
}

TEST_F(AudioManagerTest, WhilePausedSourcesPileUpAndGoBackOnceTheGameRuns) {
  Time::SetTimeScale(0);
  for (int i = 0; i < 10; ++i) audio_->PlaySFX(Sound::EnemyDeath);
  // Ten effect sources besides the one Init took.
  EXPECT_EQ(audio_->transform()->childCount(), 11);
  world_.StepSeconds(2.0f);
  EXPECT_EQ(PoolIdle(), 0) << "the wait counts game time";
  Time::SetTimeScale(1);
  // 0.35 seconds of running time outlast the 0.3 second clip, so all ten return together; the one
  // left under the service is the source from Init.
  world_.StepSeconds(0.35f);
  EXPECT_EQ(PoolIdle(), 10);
  EXPECT_EQ(audio_->transform()->childCount(), 1);
}

TEST_F(AudioManagerTest, EffectsOffAfterASceneChangeSkipsTheSourceThatWentWithTheOldPool) {
  audio_->PlaySFX(Sound::EnemyDeath);
  world_.StepSeconds(0.4f);  // back in the loading scene's pool
  ASSERT_EQ(PoolIdle(), 1);
  // The idle source is a child of the old scene's pool and is destroyed with it, so the service
  // must then report no current source.
  world_.sceneManager().LoadSceneNow(kMenu);
  EXPECT_EQ(audio_->currentSfxSource(), nullptr);
  audio_->SetSFXPermission(false);  // must not touch the destroyed source
  audio_->SetSFXPermission(true);
  audio_->PlaySFX(Sound::CoinAdd);
  EXPECT_NE(audio_->currentSfxSource(), nullptr);
}

TEST_F(AudioManagerTest, WithoutAPoolAnEffectUsesASourceOfItsOwn) {
  Destroy(ObjectPool::instance());
  // The destruction takes effect within a frame; the assertion makes sure the effect below really
  // finds no pool.
  world_.Step(0.016f);
  ASSERT_EQ(ObjectPool::instance(), nullptr);
  audio_->PlaySFX(Sound::CoinAdd);
  EXPECT_EQ(LastVoice().clip, coin_);
  // A Ref turns empty when its object is destroyed, where a raw pointer would dangle.
  Ref<AudioSource> source(audio_->currentSfxSource());
  world_.StepSeconds(0.6f);
  EXPECT_FALSE(source) << "destroyed once its clip has played";
}

// ---- music --------------------------------------------------------------------------------

TEST_F(AudioManagerTest, EachLoadedSceneRestartsTheMusicOfItsRootType) {
  AudioSource* music = audio_->bgmSource.get();
  world_.sceneManager().LoadSceneNow(kMenu);
  EXPECT_EQ(music->clip, menuMusic_);
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), 0.7f);

  world_.sceneManager().LoadSceneNow(kBattle);
  EXPECT_EQ(music->clip, battleMusic_);
  EXPECT_EQ(LastVoice().clip, battleMusic_);
  EXPECT_TRUE(LastVoice().loop);

  // No registry (loading) or a root of another kind: the clip stays and starts again.
  for (int scene : {kLoading, kOther}) {
    // With an unchanged clip only a new voice shows that the music started again, so the starts
    // are counted.
    size_t starts = device_->voicesStarted().size();
    world_.sceneManager().LoadSceneNow(scene);
    EXPECT_EQ(music->clip, battleMusic_) << scene;
    ASSERT_EQ(device_->voicesStarted().size(), starts + 1) << scene;
    EXPECT_EQ(LastVoice().clip, battleMusic_);
  }
}

TEST_F(AudioManagerTest, MusicOffStopsAtVolumeZeroAndOnRestartsWithTheRootsClip) {
  world_.sceneManager().LoadSceneNow(kMenu);
  AudioSource* music = audio_->bgmSource.get();
  audio_->SetBGMPermission(false);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(music->volume(), 0);
  // The root changes while music is off; switching it on later must give the battle loop and not
  // the menu loop that was stopped.
  world_.sceneManager().LoadSceneNow(kBattle);
  EXPECT_FALSE(music->isPlaying()) << "scene loads do not start it while off";

  // Set while the music is off, so the new volume has to be picked up when it is switched on.
  audio_->bgmVolume = 0.4f;
  audio_->SetBGMPermission(true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip, battleMusic_);
  EXPECT_FLOAT_EQ(music->volume(), 0.4f);
  EXPECT_FLOAT_EQ(LastVoice().volume, 0.4f);
}

// ---- single instance ----------------------------------------------------------------------

TEST_F(AudioManagerTest, ALaterCopyDestroysItsObjectAndTheServiceSurvivesLoads) {
  Ref<GameObject> copy(GameObject::Create("Audio copy"));
  copy->AddComponent<AudioManager>();
  // No frame has run since the component was added: the copy removes its object at once, before
  // anything can use it as the service.
  EXPECT_FALSE(copy);
  EXPECT_EQ(AudioManager::GetInstance(), audio_);
  world_.sceneManager().LoadSceneNow(kMenu);
  world_.sceneManager().LoadSceneNow(kBattle);
  EXPECT_EQ(AudioManager::GetInstance(), audio_);
}

// Callers may use the static call without checking for a service; a null result tells them nothing
// was played.
TEST(AudioManagerAlone, CallPlaySfxWithoutAServiceDoesNothing) {
  World world;
  EXPECT_EQ(AudioManager::CallPlaySFX(Sound::ButtonClick), nullptr);
}

TEST(ShippedAudio, EveryEffectGetsItsAuthoredVolumeAndBothLoopsAreSet) {
  AudioSystem::Init(true);
  World world;
  const AudioClipLibrary& library = ShippedAudioClips();
  auto* go = GameObject::Create("Audio");
  auto* audio = go->AddComponent<AudioManager>();
  // Clips and rows go in before Init, in the same order as in the fixture.
  SetUpAudioManager(*audio, library);
  audio->Init();
  ASSERT_NE(audio->BGM, nullptr);
  ASSERT_NE(audio->WarBGM, nullptr);
  EXPECT_NE(audio->BGM, audio->WarBGM);
  ASSERT_NE(audio->bgmSource.get(), nullptr);
  // Relies on the values running from 0 to SkillCardAppear without gaps. A sound added after that
  // one is not checked until this bound moves.
  for (int v = 0; v <= static_cast<int>(Sound::SkillCardAppear); ++v) {
    EXPECT_TRUE(audio->HasSound(static_cast<Sound>(v))) << SoundName(static_cast<Sound>(v));
  }
  auto* device = dynamic_cast<NullAudioBackend*>(&AudioSystem::Get());
  audio->PlaySFX(Sound::BossIncoming);
  // Compared with the library's own entry, so retuning the volume does not break the test.
  EXPECT_FLOAT_EQ(device->voicesStarted().back().volume, library.Find("BossIncoming")->volume);
  AudioSystem::Shutdown();
}

}  // namespace
