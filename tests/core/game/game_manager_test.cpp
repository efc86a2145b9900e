/*
 * Runs the game manager on save files in a folder made anew for each test, and compares what it
 * holds in memory with what reaches the disk. Make builds a manager in the current World and
 * returns once its records are loaded or filled with defaults. Setters change memory at once; the
 * files follow at the end of a world.Step, on SaveChangedRecords, or when the manager goes. A test
 * that reads a file back therefore steps, saves or closes the World first.
 */
#include "core/game_manager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

#include "core/audio/audio_manager.h"
#include "core/haptics/vibration_manager.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "tests/fixtures/test_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TroopDataSO Troop(int id, int unlockWorld, UNIT_TYPE type = UNIT_TYPE::MILITARY) {
  TroopDataSO t;
  t.troopId = id;
  t.unlockWorldId = unlockWorld;
  t.troopType = type;
  t.troopName = "troop" + std::to_string(id);
  t.damages = {10, 12};
  t.damageRadiuses = t.damageDurations = t.fireRates = t.attackRange = t.knockbacks = {1, 1};
  t.upgradeCosts = {5};
  return t;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = hubline::testing::FreshFolder(
        std::string("gm-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Application::SetPersistentDataPath(dir_.string());
    // The event is static and outlives a World. A listener left by an earlier test, such as the
    // negative coins lambda with its references to locals, would be called after those locals are
    // gone.
    GameManager::OnUpdateCoin.Clear();
  }
  // Each World is a local of its test, so it ends, and writes its last records, before the folder
  // is removed.
  void TearDown() override { fs::remove_all(dir_); }

  // Catalogue: ids 0..4 in order; id 2 is the fire wizard (needs the gameplay tutorial); id 4
  // unlocks at world 3.
  std::vector<TroopDataSO> Catalogue() {
    return {Troop(0, 0, UNIT_TYPE::MILITARY), Troop(1, 0, UNIT_TYPE::NINJA),
            Troop(2, 0, UNIT_TYPE::FIRE_WIZARD), Troop(3, 0, UNIT_TYPE::ARCHER),
            Troop(4, 3, UNIT_TYPE::SPACE_BOY)};
  }

  // Needs a live World. The authored values are defaults for a first run; saved ones win, so a
  // second Make after 5 added coins reports 25, not 20.
  GameManager* Make(int authoredWorld = 0, bool debug = false) {
    World& world = World::Current();
    // The component is added before its fields are filled, so its set-up has to wait for EndBuild;
    // run earlier, it would see an empty catalogue and no starting coins.
    world.BeginBuild();
    GameObject* go = GameObject::Create("GameManager");
    auto* gm = go->AddComponent<GameManager>();
    gm->allHeroData = Catalogue();
    gm->initialPlayerData.playerData.currentWorldId = authoredWorld;
    gm->initialPreferenceData.preferenceData = PreferenceData(true, false, true);
    gm->initialEconomyData.initialEconomyData = {{ECONOMY_TYPE::COIN, 20}};
    gm->isDebug = debug;
    world.EndBuild();
    return gm;
  }

  fs::path dir_;
};

TEST_F(GameManagerTest, FirstRunWritesSixFilesAndFillsTheDeck) {
  World world;
  LogCapture log;
  GameManager* gm = Make();
  for (const char* f : {"preference.dat", "economy.dat", "playerData.dat", "gameStartTime.dat",
                        "skillTree.dat", "ammoStationSavedData.dat"}) {
    EXPECT_TRUE(fs::exists(dir_ / f)) << f;
  }
  EXPECT_EQ(log.Count("Saved Game Start Time Not Found! Returning NULL!!"), 1u);
  EXPECT_EQ(log.Count("Saved Hut Data Not Found! Returning NULL!!"), 1u);
  // Slot 0 holds troop 1; the rest fill with unlocked troops in catalogue order (the fire wizard
  // waits for the tutorial, troop 4 for world 3).
  EXPECT_EQ(*gm->GetPlayerData().troopDeckSlots, (std::vector<int32_t>{1, 0, 3, -1, -1}));
  for (int id = 0; id < 5; ++id) EXPECT_EQ(gm->GetHeroLevel(id), 1);
  EXPECT_EQ(GameManager::LoadedWorldInd, 0);
  EXPECT_EQ(GameManager::CurrentGameplayStatus(), GameplayStatus::NotPlaying);
  EXPECT_EQ(gm->GetCurrentCoinAmount(), 20);
  EXPECT_EQ(Application::targetFrameRate(), 60);

  gm->AddCoins(5);
  gm->SetHeroLevel(3, 7);
  // No frame is stepped here, so the 25 coins and level 7 reach the files only as the manager is
  // destroyed. The flush completes that at once; a manager still alive would make the next one a
  // second holder, which goes away.
  World::Current().Destroy(gm->gameObject());
  World::Current().FlushDestroyed();

  GameManager* again = Make();
  EXPECT_EQ(again->GetCurrentCoinAmount(), 25);
  EXPECT_EQ(again->GetHeroLevel(3), 7);
  EXPECT_EQ(*again->GetPlayerData().troopDeckSlots, (std::vector<int32_t>{1, 0, 3, -1, -1}));
}

TEST_F(GameManagerTest, NegativeCoinsGoBelowZeroAndTheFileFollowsAtTheFrameEnd) {
  World world;
  GameManager* gm = Make();
  world.Step(0.016f);
  auto coinsInFile = [] {
    return SaveLoadManager::LoadEconomyDataData().record->economyData->GetOr(ECONOMY_TYPE::COIN, 0);
  };
  int seen = 0;
  int inFile = 0;
  GameManager::OnUpdateCoin.Add([&](int amount) {
    seen = amount;
    inFile = coinsInFile();
  });
  // From 20, spending 30 leaves -10: the balance does not stop at zero. The listener receives the
  // change, -30, and not the new balance.
  gm->AddCoins(-30);
  EXPECT_EQ(gm->GetCurrentCoinAmount(), -10);
  EXPECT_EQ(seen, -30) << "the event is raised at once";
  EXPECT_EQ(inFile, 20) << "the file is written at the end of the frame, not in the call";
  world.Step(0.016f);
  EXPECT_EQ(coinsInFile(), -10);
}

// Writes of each save file since `start`, in SaveFile order.
std::vector<uint64_t> WritesSince(const std::vector<uint64_t>& start) {
  std::vector<uint64_t> out;
  for (int f = 0; f < 6; ++f) {
    // Subtracting the baseline leaves out writes made before it, by the set-up or by earlier tests
    // in the same process.
    out.push_back(SaveLoadManager::WriteCount(static_cast<SaveFile>(f)) - start[f]);
  }
  return out;
}
std::vector<uint64_t> WritesNow() {
  return WritesSince(std::vector<uint64_t>(6, 0));
}

TEST_F(GameManagerTest, ChangesOfOneFrameAreWrittenOncePerFileAtItsEnd) {
  World world;
  GameManager* gm = Make();
  world.Step(0.016f);  // the set-up's own changes are written here
  const std::vector<uint64_t> start = WritesNow();

  // A burst of currency changes in one frame (from inside it, as the game makes them).
  auto* go = GameObject::Create("Spender");
  // A local struct cannot use the test's variables, hence the look-up through GetInstance. The
  // counter lets only the first Update act, so the later frames are quiet.
  struct Burst : Component {
    int left = 1;
    void Update() override {
      if (left-- <= 0) return;
      auto* holder = GameManager::GetInstance();
      for (int i = 0; i < 100; ++i) holder->AddCoins(1);
      holder->SetHeroLevel(3, 4);
    }
  };
  go->AddComponent<Burst>();
  world.Step(0.016f);
  EXPECT_EQ(WritesSince(start), (std::vector<uint64_t>{0, 1, 1, 0, 0, 0}))
      << "economy and player once each, nothing else";
  EXPECT_EQ(
      SaveLoadManager::LoadEconomyDataData().record->economyData->GetOr(ECONOMY_TYPE::COIN, 0),
      120);
  world.StepFrames(3);
  EXPECT_EQ(WritesSince(start), (std::vector<uint64_t>{0, 1, 1, 0, 0, 0}))
      << "frames without changes write nothing";

  // Every kind of change, each file once.
  const std::vector<uint64_t> again = WritesNow();
  gm->UpdatePreferenceData(PreferenceData(false, false, false));
  gm->AddGem(2);
  gm->AddHeroFragments(1, 3);
  gm->SetTutorialAsFinished(0);
  gm->SetHeroDeckSlot(4, 3);
  gm->SetTroopDrawTime(DateTime::Now());
  gm->UpdateSkillTreeSavedData(SkillTreeSavedData());
  gm->UpdateAmmoStationSavedData(AmmoStationSavedData(0.1f, 12, 600));
  EXPECT_EQ(WritesSince(again), (std::vector<uint64_t>(6, 0))) << "nothing before the frame end";
  world.Step(0.016f);
  EXPECT_EQ(WritesSince(again), (std::vector<uint64_t>(6, 1)));
}

TEST_F(GameManagerTest, TheLastChangesAreWrittenAtExitWithoutAnotherFrame) {
  {
    World world;
    GameManager* gm = Make();
    world.Step(0.016f);
    gm->AddCoins(7);
    EXPECT_EQ(gm->SaveChangedRecords(), 1) << "what the game loop calls when it stops";
    EXPECT_EQ(gm->SaveChangedRecords(), 0);
    gm->AddCoins(3);
    // This assignment goes through a reference, which tells the manager nothing; the tutorial call
    // after it marks the same record as changed, so both values are written together.
    gm->GetPlayerData().currentWorldId = 2;
    gm->SetGameplayTutorialAsFinished();
  }  // the world goes (a closed window, the end of a run) without stepping again
  // Read only after the block, since the end of the World writes the last changes: 20 + 7 + 3 = 30
  // coins.
  auto economy = SaveLoadManager::LoadEconomyDataData();
  auto player = SaveLoadManager::LoadPlayerDataData();
  EXPECT_EQ(economy.record->economyData->GetOr(ECONOMY_TYPE::COIN, 0), 30);
  EXPECT_EQ(player.record->currentWorldId, 2);
  EXPECT_TRUE(player.record->isGameplayTutorialFinished);
}

TEST_F(GameManagerTest, CurrencySumsStayInRange) {
  World world;
  GameManager* gm = Make();
  // 20 + 2147483647 does not fit an int; the sum stops at the largest value instead of wrapping to
  // a negative one. Skill tokens stop the same way at the lower end.
  gm->AddCoins(std::numeric_limits<int>::max());
  EXPECT_EQ(gm->GetCurrentCoinAmount(), std::numeric_limits<int>::max());
  gm->AddSkillTokens(std::numeric_limits<int>::min());
  gm->AddSkillTokens(-5);
  EXPECT_EQ(gm->GetCurrentSkillTokenAmount(), std::numeric_limits<int>::min());
  gm->AddHeroFragments(2, 7);
  gm->AddHeroFragments(2, 3);
  EXPECT_EQ(gm->GetCurrentHeroFragments(2), 10);
  EXPECT_EQ(gm->GetCurrentHeroFragments(9), 0);
}

TEST_F(GameManagerTest, TutorialFlagsAndProgress) {
  World world;
  GameManager* gm = Make();
  EXPECT_FALSE(gm->IsGameplayTutorialFinished());
  gm->SetTutorialAsFinished(1);
  EXPECT_TRUE(gm->IsTutorialFinished(33)) << "33 reads bit 1";
  EXPECT_FALSE(gm->IsTutorialFinished(0));
  gm->GetPlayerData().currentWorldId = 3;
  EXPECT_TRUE(gm->IsGameplayTutorialFinished()) << "any world beyond 0 counts";
}

TEST_F(GameManagerTest, AWinMovesTheWorldOnOnlyPastTheWorldPlayed) {
  World world;
  GameManager* gm = Make();
  struct Case {
    // The expected world is the larger of current and played + 1: {5, 3} gives max(5, 4) = 5 and
    // {2, 4} gives max(2, 5) = 5. At the int limit adding 1 would overflow, so the value stays.
    int current, played, expected;
  };
  const Case cases[] = {
      {0, 0, 1},  // the normal case: the current world won
      {5, 5, 6},
      {5, 0, 5},  // a replay of an earlier world skips nothing
      {5, 3, 5},
      {2, 4, 5},  // a later world opened directly (--battle)
      {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
       std::numeric_limits<int>::max()},
  };
  for (const Case& c : cases) {
    gm->GetPlayerData().currentWorldId = c.current;
    GameManager::LoadedWorldInd = c.played;
    gm->OnLevelComplete();
    EXPECT_EQ(gm->GetPlayerData().currentWorldId, c.expected)
        << "current " << c.current << ", played " << c.played;
    world.Step(0.016f);
    // A world past any reachable one is mended when it is read back.
    EXPECT_EQ(SaveLoadManager::LoadPlayerDataData().record->currentWorldId,
              std::min(c.expected, PlayerData::kMaxWorldId));
  }
}

TEST_F(GameManagerTest, DebugSetUpRunsOnlyForAnAuthoredWorldBeyondZero) {
  {
    // This World closes before the next opens, so the second Make becomes the holder. It leaves
    // saves with 20 coins in the folder.
    World world;
    GameManager* gm = Make(/*authoredWorld=*/0, /*debug=*/true);
    EXPECT_EQ(gm->GetCurrentCoinAmount(), 20);
  }
  World world;
  GameManager* gm = Make(/*authoredWorld=*/2, /*debug=*/true);
  // The debug amount replaces the saved one: added to the 20 coins, it would give 100020.
  EXPECT_EQ(gm->GetCurrentCoinAmount(), 100000);
  EXPECT_EQ(gm->GetCurrentSkillTokenAmount(), 10000);
  EXPECT_TRUE(gm->GetPlayerData().isGameplayTutorialFinished);
}

TEST_F(GameManagerTest, RandomUnlockedPicks) {
  World world;
  GameManager* gm = Make();
  // World 0 without the tutorial: troops 0, 1 and 3 are unlocked.
  auto three = gm->GetRandomUnlockedHeroes(3);
  std::set<int> ids;
  for (auto* t : three) ids.insert(t->troopId);
  EXPECT_EQ(ids, (std::set<int>{0, 1, 3})) << "as many as unlocked: a shuffle, all distinct";
  // Five picks from three unlocked troops must repeat some; the list still has the length asked
  // for, and the locked troops 2 and 4 stay out.
  auto five = gm->GetRandomUnlockedHeroes(5);
  ASSERT_EQ(five.size(), 5u);
  for (auto* t : five) EXPECT_TRUE(t->troopId == 0 || t->troopId == 1 || t->troopId == 3);
}

TEST_F(GameManagerTest, DeckSlotsEquippedHeroesAndBadIndex) {
  World world;
  LogCapture log;
  GameManager* gm = Make();
  // The setter checks the slot index but not the troop id, so the deck becomes {1, 0, 42, -1, -1}.
  // The -1 slots are skipped in the equipped list, while 42 keeps its place as a null entry that
  // callers must check for.
  gm->SetHeroDeckSlot(2, 42);
  auto equipped = gm->GetEquippedHeroes();
  ASSERT_EQ(equipped.size(), 3u);
  EXPECT_EQ(equipped[0]->troopId, 1);
  EXPECT_EQ(equipped[2], nullptr) << "an id outside the catalogue gives an empty entry in place";
  EXPECT_EQ(gm->GetHeroDeckSlotByTroopId(0), 1);
  EXPECT_EQ(gm->GetHeroDeckSlotByTroopId(4), -1);
  EXPECT_EQ(gm->GetEmptyHeroDeckSlot(), 3);

  std::string before = ReadFile(dir_ / "playerData.dat");
  gm->SetHeroDeckSlot(5, 0);
  gm->SetHeroDeckSlot(-1, 0);
  EXPECT_TRUE(log.Contains("Invalid troop deck slot index: 5"));
  EXPECT_TRUE(log.Contains("Invalid troop deck slot index: -1"));
  EXPECT_EQ(ReadFile(dir_ / "playerData.dat"), before);
}

TEST_F(GameManagerTest, SecondHolderReloadsAndGoesAway) {
  World world;
  GameManager* first = Make();
  first->GetPlayerData().currentWorldId = 4;
  first->AddCoins(0);  // saves economy only; the world change lives in memory
  // 9 differs from the file's 0 and from the 4 in memory, so the 0 below shows that the second
  // manager read the file, where world 4 is not written yet.
  GameManager::LoadedWorldInd = 9;
  Ref<GameObject> secondGo(Make()->gameObject());
  EXPECT_FALSE(secondGo);
  EXPECT_EQ(GameManager::GetInstance(), first);
  EXPECT_EQ(GameManager::LoadedWorldInd, 0)
      << "the later copy still reset the world to the saved one";
  world.Step(0.016f);
  EXPECT_EQ(GameManager::GetInstance(), first);
}

TEST_F(GameManagerTest, StartAppliesPreferencesToTheServices) {
  World world;
  auto* services = GameObject::Create("Services");
  auto* audio = services->AddComponent<AudioManager>();
  auto* vibration = services->AddComponent<VibrationManager>();
  Make();
  // The manager hands its preferences to the services in its first frame, so the checks wait for
  // this step. Make authors true, false, true; only sound effects come out off.
  world.Step(0.016f);
  EXPECT_TRUE(audio->bgmAllowed());
  EXPECT_FALSE(audio->sfxAllowed());
  EXPECT_TRUE(vibration->IsVibrationOn());
  EXPECT_TRUE(audio->initialised());
}

TEST_F(GameManagerTest, CorruptFileIsMovedAsideBeforeDefaultsReplaceIt) {
  {
    std::ofstream out(dir_ / "playerData.dat", std::ios::binary);
    out << "definitely not a saved record";
  }
  World world;
  LogCapture log;
  GameManager* gm = Make();
  EXPECT_TRUE(fs::exists(dir_ / "playerData.dat.bad"));
  EXPECT_EQ(ReadFile(dir_ / "playerData.dat.bad"), "definitely not a saved record");
  EXPECT_EQ(gm->GetPlayerData().troopDeckSlots->at(0), 1);
  EXPECT_TRUE(log.Contains("playerData.dat"));
}

TEST_F(GameManagerTest, UnwritableFolderKeepsTheRecordsInMemory) {
  // A regular file in the folder's place makes it impossible to create a save below it, whatever
  // the user's rights.
  fs::path blocker = dir_ / "not-a-folder";
  { std::ofstream(blocker) << "x"; }
  Application::SetPersistentDataPath(blocker.string());
  World world;
  LogCapture log;
  GameManager* gm = Make();
  EXPECT_EQ(gm->GetCurrentCoinAmount(), 20);
  EXPECT_EQ(gm->GetPlayerData().troopDeckSlots->size(), 5u);
  gm->AddCoins(1);
  EXPECT_EQ(gm->GetCurrentCoinAmount(), 21);
}

TEST_F(GameManagerTest, AWriteThatFailsLeavesTheRecordUnsavedUntilAWriteSucceeds) {
  World world;
  GameManager* gm = Make();
  world.Step(0.016f);
  ASSERT_FALSE(gm->HasUnsavedRecords());
  {
    // A file size limit stands in for a full disk: every write of a save stops at once.
    const sighandler_t previousSignal = signal(SIGXFSZ, SIG_IGN);
    // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
    // write fail with an error that the manager can report.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit full = previous;
    full.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &full);
    LogCapture log;
    gm->AddCoins(138);
    world.Step(0.016f);
    // Restored before the checks, because the limit holds for the whole process and would stop
    // other file writes too. Only the soft limit was lowered, so it may be raised again.
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousSignal);
    EXPECT_TRUE(log.Contains("Cannot save"));
  }
  EXPECT_TRUE(gm->HasUnsavedRecords()) << "what the exit status reports";
  world.Step(0.016f);
  EXPECT_TRUE(gm->HasUnsavedRecords()) << "no change since: no write was due";
  // At exit the failed record is tried once more; written, nothing is unsaved any more.
  EXPECT_EQ(gm->SaveChangedRecords(/*retryFailed=*/true), 1);
  EXPECT_FALSE(gm->HasUnsavedRecords());
  // 20 + 138 = 158: the failed write cost no coins, since the change stayed in memory.
  EXPECT_EQ(
      SaveLoadManager::LoadEconomyDataData().record->economyData->GetOr(ECONOMY_TYPE::COIN, 0),
      158);
}

TEST_F(GameManagerTest, ASavedDeckSlotOfNoTroopIsEmptiedAndFilledAgain) {
  {
    PlayerData saved;
    saved.InitializeData(std::vector<int32_t>{0, 1, 2, 3, 4});
    // On loading, 999 and -5 become -1, giving {-1, 1, -1, 0, -1}. Of the unlocked troops 0, 1 and
    // 3 only 3 is not in the deck yet, so it takes slot 0 and the other empty slots stay empty.
    saved.troopDeckSlots = std::vector<int32_t>{999, 1, -5, 0, -1};
    ASSERT_TRUE(SaveLoadManager::SavePlayerData(saved));
  }
  World world;
  LogCapture log;
  GameManager* gm = Make();
  // 999 and -5 name no troop; the emptied slots take the next unlocked troop there is (3; the
  // wizard and troop 4 are still locked), as at a start.
  EXPECT_EQ(*gm->GetPlayerData().troopDeckSlots, (std::vector<int32_t>{3, 1, -1, 0, -1}));
  EXPECT_TRUE(log.Contains("troop 999"));
  EXPECT_TRUE(log.Contains("troopDeckSlots[2] was -5"));
  world.Step(0.016f);
  EXPECT_EQ(*SaveLoadManager::LoadPlayerDataData().record->troopDeckSlots,
            (std::vector<int32_t>{3, 1, -1, 0, -1}));
}

}  // namespace
