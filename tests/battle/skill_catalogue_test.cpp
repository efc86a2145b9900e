// The experience steps, the skill card texts and the skill catalogue file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "battle/skills/battle_xp.h"
#include "battle/skills/skill_catalogue.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "tests/fixtures/test_folder.h"

namespace {

// Checks the experience steps, the text a card builds from a SkillData, and what the catalogue
// loader keeps or drops. The step test feeds each threshold back into NextXpThreshold, so an early
// error carries into the later steps. The loader tests write a small JSON file, start a
// LogCapture, load the file and then compare both the returned entries and the log lines. The
// shipped catalogue is held to limits on uses and cart boxes, not to exact values.
TEST(BattleXp, ThresholdsRoundHalvesToEvenInSinglePrecision) {
  // 95 * 1.1 + 10 is 114.5 in single precision (114 after rounding to even), and 158.5 gives
  // 158; in double precision the table would turn to 115 after 95.
  const int expected[] = {10, 21, 33, 46, 61, 77, 95, 114, 135, 158, 184, 212, 243, 277, 315};
  // Each step is the one before times 1.1 plus 10, rounded: 10 gives 21, then 33.1 gives 33 and
  // 46.3 gives 46.
  int threshold = kFirstXpThreshold;
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(threshold, expected[i]) << "step " << i;
    threshold = NextXpThreshold(threshold);
  }
}

TEST(SkillCardText, OneLinePerChangeInTheCardOrder) {
  // Sets one field through a member pointer and leaves the rest at their defaults, so the expected
  // line can only come from that field.
  auto with = [](auto field, auto value) {
    SkillData s;
    s.*field = value;
    return s;
  };
  struct Case {
    SkillData data;
    std::string text;
  };
  // The fields are set in another order than the expected lines, so the order must come from the
  // method. CanUseMax is set too and must add no line.
  SkillData mixed;
  mixed.CanUseMax = 3;
  mixed.BaseHeal = 0.25f;
  mixed.FireRateChange = 0.15f;
  mixed.CartCapacityChange = 1;
  mixed.EssenceBoxCapacityChange = 2;
  mixed.PenetrationChange = 1;
  mixed.DamageChange = 0.1f;
  // Fractions are shown as percentages (0.125 gives +12.5%) and capacities as plain counts. Each
  // line ends with a line break, and a SkillData without changes gives an empty text.
  const Case cases[] = {
      {SkillData{}, ""},
      {mixed,
       "Fire Rate +15%\nDamage +10%\nPenetration +1\nAmmo Box Capacity +2\nCart Capacity +1\n"
       "Heal Base +25%\n"},
      {with(&SkillData::DamageAreaRadiusChange, 0.2f), "Damage Radius +20%\n"},
      {with(&SkillData::DamageDurationChange, 0.35f), "Damage Duration +35%\n"},
      {with(&SkillData::KnockbackChange, 1.5f), "Knockback +150%\n"},
      {with(&SkillData::SplitChanceChange, 0.05f), "Split Chance +5%\n"},
      {with(&SkillData::RicochetChanceChange, 0.125f), "Ricochet Chance +12.5%\n"},
      {with(&SkillData::HubCapacityChange, 5), "Hub Capacity +5\n"},
      {with(&SkillData::HubProductionRateChange, 0.3f), "Hub Production Rate +30%\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.data.GetUpgradeValuesInString(), c.text);
}

TEST(SkillCatalogue, ShippedCatalogueIsCleanAndKeepsCartsWithinTheSmallestHub) {
  // The capture has to exist before the load, or lines logged during it would be missed.
  engine::LogCapture log;
  std::vector<TypeSpecificSkills> all =
      LoadSkillCatalogue(engine::Application::contentPath() + "/skills.json");
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  // Every kind offers skills, and the hub, cart and utility kinds alone outlast a long level.
  int startUses = 0;
  // Goes through the enum by number, so a kind placed after Utility would not be checked.
  for (int k = 0; k <= static_cast<int>(SkillType::Utility); ++k) {
    const SkillType type = static_cast<SkillType>(k);
    auto it = std::find_if(all.begin(), all.end(),
                           [type](const TypeSpecificSkills& e) { return e.skillType == type; });
    ASSERT_NE(it, all.end()) << SkillTypeName(type);
    EXPECT_FALSE(it->skillData.empty()) << SkillTypeName(type);
    // Counts the worst case within one kind, every use of every skill taken: a skill with 2 uses
    // of +1 adds 2 boxes. With the 4 to start from, 6 more is the limit.
    int cartBoxes = 0;
    for (const SkillDataSO& s : it->skillData) {
      EXPECT_LE(s.skillData.CanUseMax, kMostSkillUses);
      cartBoxes += s.skillData.CanUseMax * s.skillData.CartCapacityChange;
      if (k >= static_cast<int>(SkillType::Hub)) startUses += s.skillData.CanUseMax;
    }
    // A cart waits at the hub for a full load: 4 boxes plus every cart skill must fit in the
    // smallest hub (10).
    EXPECT_LE(4 + cartBoxes, 10) << SkillTypeName(type);
  }
  EXPECT_GE(startUses, 20);
}

// Names the file after the running test, so tests of this suite do not share one. Write replaces
// the contents on each call, and TearDown removes the last path written.
class SkillCatalogueFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& body) {
    path_ =
        hubline::testing::FilePath(
            "skills-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json")
            .string();
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // test loads it.
    std::ofstream(path_) << body;
    return path_;
  }
  void TearDown() override { std::filesystem::remove(path_); }
  std::string path_;
};

TEST_F(SkillCatalogueFile, BadSkillsAreLeftOutWithTheirFileAndField) {
  struct Case {
    const char* skill;
    const char* problem;
  };
  // The large numbers sit just past a limit: 2147483648 is one more than a 32-bit signed integer
  // holds, and 1e39 is beyond a float. DamageChange refuses the first as well, although a float
  // could hold it.
  const Case cases[] = {
      {R"({"CanUseMax": 0, "DamageChange": 0.1})", "field 'CanUseMax': must be a whole number"},
      {R"({"CanUseMax": 9, "DamageChange": 0.1})", "(is 9)"},
      {R"({"CanUseMax": 1.5, "DamageChange": 0.1})", "field 'CanUseMax': must be a whole number"},
      {R"({"DamageChange": "lots"})", "field 'DamageChange': must be a number (is a text)"},
      {R"({"DamageChange": -0.1})", "field 'DamageChange': must be at least 0"},
      {R"({"DamageChange": 2147483648})", "field 'DamageChange': must be at least 0"},
      {R"({"DamageChange": 1e39})", "field 'DamageChange': must be at least 0"},
      {R"({"HubCapacityChange": 2147483648})", "field 'HubCapacityChange': must be a whole"},
      {R"({"CartCapacityChange": 0.5})", "field 'CartCapacityChange': must be a whole number"},
      {R"({"DamageChange": 0.1, "Damagechange": 0.1})", "field 'Damagechange': is not a skill"},
      {R"({"CanUseMax": 2})", "changes nothing"},
      {R"(7)", "not an object"},
  };
  for (const Case& c : cases) {
    // The bad skill follows a sound one, so its index is 1 and the log line must say so.
    const std::string file = Write(std::string(R"({"allSkills": [{"skillType": "ARCHER",
        "skillData": [{"CanUseMax": 2, "DamageChange": 0.2}, )") +
                                   c.skill + "]}]}");
    // A new capture for each case, so the single expected line belongs to this case alone.
    engine::LogCapture log;
    std::vector<TypeSpecificSkills> all = LoadSkillCatalogue(file);
    ASSERT_EQ(log.lines().size(), 1u) << c.skill;
    EXPECT_NE(log.lines()[0].find(file), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("skillData 1"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(c.problem), std::string::npos) << log.lines()[0];
    // The sound skill before it stays.
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(all[0].skillData.size(), 1u);
    EXPECT_EQ(all[0].skillData[0].skillData.CanUseMax, 2);
    EXPECT_FLOAT_EQ(all[0].skillData[0].skillData.DamageChange, 0.2f);
  }
}

TEST_F(SkillCatalogueFile, BrokenFilesAndKindsGiveOneLineEach) {
  struct Case {
    const char* body;
    const char* problem;
    size_t kinds;
  };
  const Case cases[] = {
      {"{ not json", "not valid JSON", 0},
      {R"({"skills": []})", "field 'allSkills' is missing", 0},
      {R"({"allSkills": [{"skillType": "Pirate", "skillData": []}]})", "field 'skillType'", 0},
      {R"({"allSkills": [{"skillType": 3, "skillData": []}]})", "field 'skillType'", 0},
      {R"({"allSkills": [{"skillType": "Hub"}]})", "field 'skillData'", 0},
  };
  for (const Case& c : cases) {
    const std::string file = Write(c.body);
    engine::LogCapture log;
    EXPECT_EQ(LoadSkillCatalogue(file).size(), c.kinds) << c.body;
    ASSERT_EQ(log.lines().size(), 1u) << c.body;
    EXPECT_NE(log.lines()[0].find(file), std::string::npos);
    EXPECT_NE(log.lines()[0].find(c.problem), std::string::npos) << log.lines()[0];
  }
  // A file that does not exist is also reported with one line and gives an empty list.
  engine::LogCapture log;
  EXPECT_TRUE(LoadSkillCatalogue(path_ + ".missing").empty());
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
