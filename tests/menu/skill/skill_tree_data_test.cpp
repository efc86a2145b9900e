// The node list: ranks, the values the panel starts from, titles, and the file reader's
// refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "menu/skill/skill_tree_data.h"
#include "menu/skill/skill_view.h"
#include "tests/fixtures/test_folder.h"

using Attribute = SKILL_TREE_ATTRIBUTE_TYPE;

namespace {

// The panel's "current" and "next" texts for node `k` (1-based), as the page shows them.
std::pair<std::string, std::string> Shown(const SkillTreeDataSO& tree, int k,
                                          const AmmoStationSavedData& record = {}) {
  // Nodes are counted from 1 here and from 0 in the list, so node k is read at k - 1.
  const SkillTreeData& node = tree.skillAttributes[static_cast<size_t>(k - 1)];
  const float current =
      tree.GetAttibuteValueFromIndex(node.skillType, SKILL_TREE_TYPE::AMMO_STATION, k - 1, record);
  const std::string suffix = SkillView::Suffix(node.skillType);
  // The next text is the current value plus this node's own value, which is what buying it would
  // add.
  return {SkillView::DisplayNumber(node.skillType, current) + suffix,
          SkillView::DisplayNumber(node.skillType, current + node.skillValue) + suffix};
}

TEST(SkillTreeData, FillDataNodeValues) {
  SkillTreeDataSO tree;
  tree.FillData();
  ASSERT_EQ(tree.Count(), 40);
  EXPECT_EQ(tree.skillAttributes[4].skillType, Attribute::AMMO_CAPACITY);
  EXPECT_EQ(tree.skillAttributes[39].tokenCost, 1);
  struct Case {
    int node;
    const char* current;
    const char* next;
  };
  // The authoring helper's production value 1 is a whole +100 % in the battle's unit, and the
  // panel says so.
  const Case cases[] = {{1, "0%", "100%"}, {3, "500", "510"}, {5, "11", "12"}, {4, "100%", "200%"}};
  for (const Case& c : cases) {
    const auto [current, next] = Shown(tree, c.node);
    EXPECT_EQ(current, c.current) << "node " << c.node;
    EXPECT_EQ(next, c.next) << "node " << c.node;
  }
  // Index 40 is one past the last of the 40 nodes and -1 is one before the first. Both give 0, not
  // the attribute's base value.
  EXPECT_EQ(tree.GetAttibuteValueFromIndex(Attribute::HEALTH, SKILL_TREE_TYPE::AMMO_STATION, 40,
                                           AmmoStationSavedData{}),
            0);
  EXPECT_EQ(tree.GetAttibuteValueFromIndex(Attribute::HEALTH, SKILL_TREE_TYPE::AMMO_STATION, -1,
                                           AmmoStationSavedData{}),
            0);
}

TEST(SkillTreeData, ProductionShowsAsPercentOfTheStoredFraction) {
  SkillTreeDataSO tree;
  for (int i = 0; i < 8; ++i)
    tree.skillAttributes.push_back({Attribute::PROD_RATE_INCREASE_PERCENTAGE, 0.05f, 1});
  EXPECT_EQ(Shown(tree, 1), std::make_pair(std::string("0%"), std::string("5%")));
  // Seven float sums of 0.05 are 0.35000002; the player reads 35 %.
  EXPECT_EQ(Shown(tree, 8), std::make_pair(std::string("35%"), std::string("40%")));
  // One decimal is kept when it matters, so 0.125 reads 12.5, while the tiny float error in the 35
  // % sum above disappears.
  EXPECT_EQ(SkillView::DisplayNumber(Attribute::PROD_RATE_INCREASE_PERCENTAGE, 0.125f), "12.5");
  EXPECT_EQ(SkillView::DisplayNumber(Attribute::HEALTH, 550), "550");
  EXPECT_EQ(SkillView::Suffix(Attribute::AMMO_CAPACITY), "");
}

TEST(SkillTreeData, CurrentValueSumsTheEarlierNodesOfItsAttribute) {
  // Not cycling, values differing: the shown value must still be what the record will hold.
  SkillTreeDataSO tree;
  tree.skillAttributes = {{Attribute::HEALTH, 10, 1},
                          {Attribute::HEALTH, 20, 1},
                          {Attribute::AMMO_CAPACITY, 3, 1},
                          {Attribute::HEALTH, 5, 1},
                          {Attribute::AMMO_CAPACITY, 4, 1}};
  // Node 4 starts from 500 + 10 + 20 = 530 and adds 5; the ammo node between them is not counted.
  // Node 5 starts from 10 + 3 = 13 and adds 4.
  EXPECT_EQ(Shown(tree, 4), std::make_pair(std::string("530"), std::string("535")));
  EXPECT_EQ(Shown(tree, 5), std::make_pair(std::string("13"), std::string("17")));
  // The level is one plus the earlier nodes of the same attribute. Index 3 has two health nodes
  // before it, giving 3; index 4 has one ammo node before it, giving 2.
  EXPECT_EQ(tree.GetAttributeBasedLevelFromIndex(Attribute::HEALTH, 3), 3);
  EXPECT_EQ(tree.GetAttributeBasedLevelFromIndex(Attribute::AMMO_CAPACITY, 4), 2);
  // The list has no production node, so the level stays at 1, even at index 5, one past the end.
  EXPECT_EQ(tree.GetAttributeBasedLevelFromIndex(Attribute::PROD_RATE_INCREASE_PERCENTAGE, 5), 1);
  // An attribute outside the three: the node's value alone, titled as unknown.
  tree.skillAttributes.push_back({static_cast<Attribute>(7), 9, 1});
  // No base value and no sum apply to an unknown attribute, so the 9 stored in the node comes back
  // unchanged.
  EXPECT_EQ(tree.GetAttibuteValueFromIndex(static_cast<Attribute>(7), SKILL_TREE_TYPE::AMMO_STATION,
                                           5, {}),
            9);
  EXPECT_EQ(SkillTreeDataSO::GetSkillTitle(static_cast<Attribute>(7)), "Unknown Skill");
  EXPECT_EQ(SkillTreeDataSO::GetSkillTitle(Attribute::PROD_RATE_INCREASE_PERCENTAGE),
            "Production Rate Increase");
  EXPECT_EQ(SkillTreeDataSO::GetSkillTitle(Attribute::AMMO_CAPACITY), "Ammo Capacity");
  EXPECT_EQ(SkillTreeDataSO::GetSkillTitle(Attribute::HEALTH), "Health");
}

TEST(SkillTreeData, TheShippedTreeLastsManyBattles) {
  engine::LogCapture log;
  const SkillTreeDataSO tree = LoadShippedSkillTree();
  // A valid file is read without a single log line; the reader speaks only when it refuses
  // something.
  EXPECT_TRUE(log.lines().empty());
  ASSERT_GE(tree.Count(), 30);
  int tokens = 0;
  bool seen[3] = {};
  for (const SkillTreeData& node : tree.skillAttributes) {
    tokens += node.tokenCost;
    // The attribute's number is used as the index, so this relies on the shipped nodes using only
    // the values 0 to 2.
    seen[static_cast<int>(node.skillType)] = true;
    if (node.skillType == Attribute::PROD_RATE_INCREASE_PERCENTAGE) {
      EXPECT_LT(node.skillValue, 0.5f) << "production values are fractions";
    }
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  EXPECT_GE(tokens, 60) << "at one or two tokens a win, dozens of battles";
}

TEST(SkillTreeData, ABrokenFileLogsOneLineAndGivesNoNodes) {
  const std::filesystem::path dir = hubline::testing::FreshFolder("skill-tree");
  std::filesystem::create_directories(dir);
  // Each broken text is paired with the words the log line must contain. For a bad node that is
  // its index and field, so the author can find it: a price of 1.5 and a missing price both point
  // to nodes[0].cost.
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "not valid JSON"},
      {R"({"nodes": [{"attribute": "SPEED", "value": 1, "cost": 1}]})", "nodes[0].attribute"},
      {R"({"nodes": [{"attribute": "HEALTH", "value": -5, "cost": 1}]})", "nodes[0].value"},
      {R"({"nodes": [{"attribute": "HEALTH", "value": 5, "cost": 1.5}]})", "nodes[0].cost"},
      {R"({"nodes": [{"attribute": "HEALTH", "value": 5}]})", "nodes[0].cost"},
      {R"({"cellHeight": 0, "nodes": []})", "cellHeight"},
      {R"({"nodes": 3})", "nodes"},
  };
  for (const auto& [text, field] : cases) {
    const std::string path = (dir / "tree.json").string();
    // The stream is a temporary that closes at the end of this statement, so the text is fully on
    // disk before the reader opens the file. Opening it also empties what the previous case wrote.
    std::ofstream(path) << text;
    // A new capture for each case, so the count of one belongs to this file alone.
    engine::LogCapture log;
    const SkillTreeDataSO tree = LoadSkillTree(path);
    EXPECT_EQ(tree.Count(), 0) << text;
    // Stops the test here if the count is wrong, because the next check reads the first line.
    ASSERT_EQ(log.lines().size(), 1u) << text;
    EXPECT_NE(log.lines()[0].find(field), std::string::npos) << log.lines()[0];
  }
  engine::LogCapture log;
  // A file that does not exist is treated like a broken one: no nodes and one line.
  EXPECT_EQ(LoadSkillTree((dir / "missing.json").string()).Count(), 0);
  EXPECT_EQ(log.lines().size(), 1u);
  std::filesystem::remove_all(dir);
}

}  // namespace
