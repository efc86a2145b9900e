// `--seed` reproduces a run: the same seed and no input give the same battle, frame for frame.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <set>

#include "battle/supply/cart.h"
#include "battle/supply/essence_hub.h"
#include "battle/troops/troop_unit.h"
#include "engine/base/random.h"
#include "engine/time/time.h"
#include "tests/app/headless_run.h"

using namespace engine;

namespace {

class StateHash {
 public:
  void Add(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h_ ^= (v >> (8 * i)) & 0xff;
      h_ *= 1099511628211ull;  // FNV-1a
    }
  }
  void Add(float v) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
  void Add(Vector3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(const std::string& s) {
    for (char c : s) Add(static_cast<uint64_t>(static_cast<unsigned char>(c)));
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

void AddTree(StateHash& hash, const Transform* t) {
  hash.Add(t->gameObject()->name());
  hash.Add(static_cast<uint64_t>(t->gameObject()->activeSelf()));
  hash.Add(t->localPosition());
  hash.Add(t->localRotation().eulerAngles());
  hash.Add(t->localScale());
  for (int i = 0; i < t->childCount(); ++i) AddTree(hash, t->GetChild(i));
}

// Every object's placement and activity in every scene, the supply chain's essence, the clock,
// and where the random generator stands.
uint64_t HashOfState(World& world) {
  StateHash hash;
  std::vector<const Scene*> scenes{&world.keptScene()};
  for (const auto& scene : world.loadedScenes()) scenes.push_back(scene.get());
  for (const Scene* scene : scenes)
    for (const auto& root : scene->roots())
      if (root->alive()) AddTree(hash, root->transform());
  for (Cart* cart : world.FindObjectsOfType<Cart>(true)) {
    hash.Add(cart->CurrentlyTravelledDistance());
    hash.Add(cart->essenceAvailability.AvailableEssence());
  }
  for (EssenceHub* hub : world.FindObjectsOfType<EssenceHub>(true))
    hash.Add(hub->essenceAvailability.AvailableEssence());
  for (TroopUnit* unit : world.FindObjectsOfType<TroopUnit>(true))
    hash.Add(unit->essenceAvailability.AvailableEssence());
  hash.Add(static_cast<uint64_t>(world.componentCount()));
  hash.Add(static_cast<float>(Time::time()));
  hash.Add(Random::Generator()());
  return hash.value();
}

struct RunResult {
  uint64_t hash = 0;
  size_t carts = 0;
  std::set<float> boxOffsets;  // where the boxes sit on the carts, drawn at random
};

// World 0's battle from the start, 40 s with nobody touching it, as `--battle 0` runs it.
RunResult RunBattle(uint64_t seed) {
  Random::InitState(seed);
  HeadlessRun run("seeded-battle");
  run.OpenBattle(0);
  run.world().StepFrames(60 * 40);
  RunResult result;
  result.hash = HashOfState(run.world());
  for (Cart* cart : run.world().FindObjectsOfType<Cart>(true)) {
    ++result.carts;
    if (!cart->essenceItemHolderT) continue;
    for (int i = 0; i < cart->essenceItemHolderT->childCount(); ++i)
      result.boxOffsets.insert(cart->essenceItemHolderT->GetChild(i)->localPosition().x);
  }
  return result;
}

TEST(SeededRun, OneSeedGivesTheSameBattleTwice) {
  RunResult first = RunBattle(1234);
  RunResult second = RunBattle(1234);
  ASSERT_GT(first.carts, 0u) << "the battle runs its supply chain";
  EXPECT_FALSE(first.boxOffsets.empty()) << "carts carried boxes: random draws were made";
  EXPECT_EQ(second.hash, first.hash);
  EXPECT_EQ(second.boxOffsets, first.boxOffsets);
}

// The menu's troop draws shuffle or pick from the unlocked troops with the seeded generator.
TEST(SeededRun, TroopDrawsFollowTheSeed) {
  HeadlessRun run("seeded-draws");
  GameManager* gm = GameManager::GetInstance();
  ASSERT_NE(gm, nullptr);
  const int unlocked = static_cast<int>(gm->GetUnlockedHeroes().size());
  ASSERT_GE(unlocked, 2) << "a draw needs a choice";
  auto draws = [&] {
    Random::InitState(99);
    std::vector<int> ids;
    for (int round = 0; round < 10; ++round) {
      for (const TroopDataSO* t : gm->GetRandomUnlockedHeroes(unlocked)) ids.push_back(t->troopId);
      for (const TroopDataSO* t : gm->GetRandomUnlockedHeroes(unlocked + 2))
        ids.push_back(t->troopId);
    }
    return ids;
  };
  std::vector<int> first = draws();
  EXPECT_EQ(draws(), first);
}

}  // namespace
