/*
 * Loads the skill tree from JSON and works out, for a node, which level of its attribute it is and
 * what value it starts from. LoadSkillTree returns the tree whole or empty. The index queries then
 * walk the list from the front, so the order of nodes carries meaning, and their indices start at
 * 0. BaseValueOf and RecordFieldOf tie each attribute to its base value and its raised field in
 * the station record.
 */
#include "menu/skill/skill_tree_data.h"

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/content/content_reader.h"

using Attribute = SKILL_TREE_ATTRIBUTE_TYPE;

// Node `index` itself is not counted, and an index past the end counts the whole list. With health
// nodes at 2 and 5, index 5 gives level 2 and index 8 gives 3.
int SkillTreeDataSO::GetAttributeBasedLevelFromIndex(Attribute skill, int index) const {
  int level = 1;
  for (int i = 0; i < index && i < Count(); ++i)
    if (skillAttributes[static_cast<size_t>(i)].skillType == skill) ++level;
  return level;
}

float SkillTreeDataSO::GetAttibuteValueFromIndex(Attribute skill, SKILL_TREE_TYPE skillType,
                                                 int index,
                                                 const AmmoStationSavedData& record) const {
  if (index < 0 || index >= Count()) return 0;
  float base = 0;
  if (skillType != SKILL_TREE_TYPE::AMMO_STATION || !BaseValueOf(skill, record, base))
    return skillAttributes[static_cast<size_t>(index)].skillValue;
  // Stops before `index`, leaving out the node's own gain: a health base of 100 with health nodes
  // of 10 at 2 and 5 gives 110 for index 5.
  for (int i = 0; i < index; ++i) {
    const SkillTreeData& node = skillAttributes[static_cast<size_t>(i)];
    if (node.skillType == skill) base += node.skillValue;
  }
  return base;
}

std::string SkillTreeDataSO::GetSkillTitle(Attribute skill) {
  switch (skill) {
    case Attribute::PROD_RATE_INCREASE_PERCENTAGE:
      return "Production Rate Increase";
    case Attribute::AMMO_CAPACITY:
      return "Ammo Capacity";
    case Attribute::HEALTH:
      return "Health";
  }
  return "Unknown Skill";
}

void SkillTreeDataSO::FillData() {
  skillAttributes.clear();
  const float values[] = {1, 1, 10};
  // The cast pairs values[i % 3] with the enumerator numbered i % 3, so reordering the enum would
  // hand the 10 to another attribute.
  for (int i = 0; i < 40; ++i)
    skillAttributes.push_back({static_cast<Attribute>(i % 3), values[i % 3], 1});
}

bool BaseValueOf(Attribute skill, const AmmoStationSavedData& record, float& out) {
  switch (skill) {
    case Attribute::PROD_RATE_INCREASE_PERCENTAGE:
      out = record.BASE_PROD_RATE_INCREASE_PERCENTAGE();
      return true;
    case Attribute::AMMO_CAPACITY:
      out = record.BASE_AMMO_CAPACITY();
      return true;
    case Attribute::HEALTH:
      out = record.BASE_HEALTH();
      return true;
  }
  return false;
}

// The pointer aims into the caller's record: writing through it changes that object, and it must
// not outlive it.
float* RecordFieldOf(Attribute skill, AmmoStationSavedData& record) {
  switch (skill) {
    case Attribute::PROD_RATE_INCREASE_PERCENTAGE:
      return &record.prodRateIncreasePercentage;
    case Attribute::AMMO_CAPACITY:
      return &record.maxAmmoCapacity;
    case Attribute::HEALTH:
      return &record.baseHealth;
  }
  return nullptr;
}

namespace {

Attribute ReadAttribute(const engine::content::Reader& r) {
  const std::string name = r.RequiredText("attribute");
  if (name == "PROD_RATE_INCREASE_PERCENTAGE") return Attribute::PROD_RATE_INCREASE_PERCENTAGE;
  if (name == "AMMO_CAPACITY") return Attribute::AMMO_CAPACITY;
  if (name == "HEALTH") return Attribute::HEALTH;
  // No return follows, so this function counts on Fail leaving by an exception.
  r.Fail("attribute", "unknown attribute \"" + name + "\"");
}

}  // namespace

SkillTreeDataSO LoadSkillTree(const std::string& path) {
  namespace content = engine::content;
  std::string unreadable;
  const std::optional<content::Json> loaded = content::ReadJsonFile(path, unreadable);
  if (!loaded) {
    engine::Log::Error(unreadable + "; the skill tree has no nodes");
    return {};
  }
  const content::Json& j = *loaded;
  if (!j.is_object()) {
    engine::Log::Error(path + ": not a JSON object; the skill tree has no nodes");
    return {};
  }
  try {
    const content::Reader r(j, "");
    r.OnlyFields({"cellHeight", "spacing", "topPadding", "bottomPadding", "nodes"});
    SkillTreeDataSO tree;
    SkillTreeGeometry& g = tree.geometry;
    g.cellHeight = r.Number("cellHeight", g.cellHeight, {10, 1000});
    g.spacing = r.Number("spacing", g.spacing, {0, 500});
    g.topPadding = r.Number("topPadding", g.topPadding, {0, 2000});
    g.bottomPadding = r.Number("bottomPadding", g.bottomPadding, {0, 2000});
    const content::Json& nodes = r.RequiredList("nodes");
    for (size_t i = 0; i < nodes.size(); ++i) {
      const content::Reader n(nodes[i], r.Path("nodes") + "[" + std::to_string(i) + "]");
      n.OnlyFields({"attribute", "value", "cost"});
      SkillTreeData node;
      node.skillType = ReadAttribute(n);
      node.skillValue = n.RequiredNumber("value", content::kNotNegative);
      node.tokenCost = n.RequiredInteger("cost", 0, 1000000);
      tree.skillAttributes.push_back(node);
    }
    // Reached only when every node was read. An error in node 7 drops nodes 0 to 6 with the local
    // tree, so a bad node can't shift the indices of later ones.
    return tree;
  } catch (const content::FieldError& e) {
    engine::Log::Error(content::Describe(path, e) + "; the skill tree has no nodes");
    return {};
  }
}

SkillTreeDataSO LoadShippedSkillTree() {
  return LoadSkillTree(engine::Application::contentPath() + "/menu/skill_tree.json");
}
