/*
 * Checks the sprite table parser against the shipped content file and against small tables written
 * inline. Loading a file and parsing text both yield a list of definitions, and problems show up
 * only as log lines, so most tests look at the list and the captured log together. A bad entry
 * costs just itself, while a broken document costs the whole table. The name lists below tie the
 * shipped content to the names expected of it.
 */
#include "engine/render/sprite_table.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/base/log.h"

namespace engine {
namespace {

// The path starts from a source directory fixed at build time, so the test does not depend on the
// folder it is run from.
std::string ContentTable() {
  return std::string(HUBLINE_SOURCE_DIR) + "/content/sprites.json";
}

TEST(SpriteTableTest, ShippedTableLoadsCleanAndNamesEverySpriteTheGameAsksFor) {
  LogCapture log;
  const std::vector<SpriteDef> defs = LoadSpriteTable(ContentTable());
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  std::set<std::string> names;
  for (const SpriteDef& d : defs) names.insert(d.name);

  std::vector<std::string> wanted;
  // Names are compared as whole strings, so the spelling and case here must match the table
  // exactly, odd ones included.
  for (const char* t :
       {"MILITARY", "NINJA", "FIRE_WIZARD", "ARCHER", "SPACE_BOY", "NINJA_TURTLE", "WOOD_BOY",
        "VARGOTH", "DEVIL_BOY", "ICE_WIZARD", "SCIENTIST", "SPEAR_THROWER"}) {
    wanted.push_back(std::string("troop_") + t);
  }
  for (const char* e :
       {"AlienBug", "AlienCrab",  "AlienDog",      "Bee",   "Bomb",     "Bug",         "BugBoss",
        "Eye",      "FlameSkull", "FlowerMonster", "Fly",   "Ghost",    "MashroomMan", "MothBoss",
        "Muck",     "OtoBoss",    "Skull",         "Snail", "SnailBig", "Snake"}) {
    wanted.push_back(std::string("enemy_") + e);
  }
  for (const char* i :
       {"icon_coin", "icon_gem", "icon_skill_token", "icon_essence", "icon_cart", "icon_heart",
        "icon_lock", "ability_icon_speed", "icon_settings", "ui_panel", "ui_button", "ui_bar",
        "circle", "ring", "track_dash", "white", "glow"}) {
    wanted.push_back(i);
  }
  for (const std::string& w : wanted) EXPECT_TRUE(names.count(w)) << w;
}

TEST(SpriteTableTest, BadEntriesAreLeftOutWithALineNamingFileEntryAndField) {
  struct Case {
    const char* entry;
    const char* expectFragment;
  };
  // Each entry breaks one rule, and the fragment is the part of the message that identifies it. In
  // the "wider than" case the left and right borders add up to 5 + 5 = 10 on a sprite 8 wide.
  const Case cases[] = {
      {R"({"shape": "circle", "size": 8})", "field \"name\""},
      {R"({"name": "a", "size": 8})", "exactly one of"},
      {R"({"name": "a", "glyph": "x", "shape": "circle", "size": 8})", "exactly one of"},
      {R"({"name": "a", "shape": "star", "size": 8})", "field \"shape\""},
      {R"({"name": "a", "shape": "circle"})", "field \"size\": is missing"},
      {R"({"name": "a", "shape": "circle", "size": 0})", "field \"size\""},
      {R"({"name": "a", "shape": "circle", "size": 99999})", "field \"size\""},
      {R"({"name": "a", "shape": "circle", "size": [8]})", "field \"size\""},
      {R"({"name": "a", "shape": "circle", "size": 8, "fill": "red"})", "field \"fill\""},
      {R"({"name": "a", "shape": "circle", "size": 8, "fill": "#12345"})", "field \"fill\""},
      {R"({"name": "a", "shape": "circle", "size": 8, "pivot": [0.5, 2]})", "field \"pivot\""},
      {R"({"name": "a", "shape": "circle", "size": 8, "pixelsPerUnit": 0})",
       "field \"pixelsPerUnit\""},
      {R"({"name": "a", "shape": "roundedRect", "size": 8, "border": [5, 0, 5, 0]})", "wider than"},
      {R"({"name": "a", "shape": "roundedRect", "size": 8, "border": [1, -1, 1, 1]})",
       "field \"border\""},
      {R"({"name": "a", "shape": "ring", "size": 8})", "field \"thickness\""},
      {R"({"name": "a", "glyph": "", "size": 8})", "field \"glyph\""},
      {R"(7)", "must be an object"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // The bad entry comes first and a good one follows, which proves that the parser carries on
    // after an error and that the index in the message is that of the bad entry.
    const std::string text = std::string(R"({"sprites": [)") + c.entry +
                             R"(, {"name": "ok", "shape": "square", "size": 4}]})";
    const std::vector<SpriteDef> defs = ParseSpriteTable(text, "table.json");
    // This has to be an ASSERT, since the next line indexes the list; the same goes for the log
    // check below.
    ASSERT_EQ(defs.size(), 1u) << c.entry;
    EXPECT_EQ(defs[0].name, "ok");
    ASSERT_EQ(log.lines().size(), 1u) << c.entry;
    EXPECT_NE(log.lines()[0].find("table.json: sprites[0]"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(c.expectFragment), std::string::npos) << log.lines()[0];
  }
}

TEST(SpriteTableTest, BrokenFilesGiveAnEmptyTableAndDuplicatesKeepTheFirst) {
  // Text that is not JSON, a misspelt key and an array at the top level all give no sprites. The
  // last two are reported alike, as a problem with "sprites".
  const struct {
    const char* text;
    const char* fragment;
  } cases[] = {{"{not json", "not valid JSON"},
               {R"({"sprite": []})", "field \"sprites\""},
               {R"([1, 2])", "field \"sprites\""}};
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_TRUE(ParseSpriteTable(c.text, "t.json").empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(c.fragment), std::string::npos) << log.lines()[0];
  }
  LogCapture log;
  const auto defs = ParseSpriteTable(
      R"({"sprites": [{"name": "a", "shape": "square", "size": 4, "fill": "#FF0000"},
                      {"name": "a", "shape": "square", "size": 4}]})",
      "t.json");
  ASSERT_EQ(defs.size(), 1u);
  // Only the first entry sets a fill, so red shows which of the two was kept.
  EXPECT_EQ(defs[0].fill, Color::red());
  EXPECT_TRUE(log.Contains("sprites[1]"));
  EXPECT_TRUE(LoadSpriteTable("/nonexistent/sprites.json").empty());
}

TEST(SpriteTableTest, ReadsEveryFieldOfAnEntry) {
  const auto defs = ParseSpriteTable(
      R"({"sprites": [{"name": "p", "shape": "roundedRect", "size": [30, 20], "pixelsPerUnit": 50,
          "pivot": [0, 1], "border": [1, 2, 3, 4], "radius": 6, "fill": "#10203040",
          "fillBottom": "#FFFFFF", "outline": "#000000", "outlineWidth": 2},
          {"name": "g", "glyph": "\u2764", "size": 16, "color": "#00FF00"}]})",
      "t.json");
  ASSERT_EQ(defs.size(), 2u);
  const SpriteDef& p = defs[0];
  EXPECT_EQ(p.shape, SpriteShape::RoundedRect);
  EXPECT_EQ(p.width, 30);
  EXPECT_EQ(p.height, 20);
  EXPECT_FLOAT_EQ(p.pixelsPerUnit, 50);
  EXPECT_EQ(p.pivot, (Vector2{0, 1}));
  // Top is the fourth of the border numbers.
  EXPECT_FLOAT_EQ(p.border.top, 4);
  EXPECT_FLOAT_EQ(p.radius, 6);
  // Eight hex digits carry alpha in the last two, here 0x40; with six digits, as in fillBottom,
  // the colour is opaque.
  EXPECT_EQ(p.fill, Color::FromBytes(0x10, 0x20, 0x30, 0x40));
  EXPECT_EQ(p.fillBottom, Color::white());
  EXPECT_FLOAT_EQ(p.outlineWidth, 2);
  EXPECT_TRUE(defs[1].isGlyph);
  EXPECT_EQ(defs[1].glyph, "\xE2\x9D\xA4");
  // For a glyph, "color" ends up as the colour of its placeholder.
  EXPECT_EQ(defs[1].placeholderColor, Color::green());
}

}  // namespace
}  // namespace engine
