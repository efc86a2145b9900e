#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A compact picture of one run so a table row reads like the text it stands for.
std::string Describe(const TextRun& run) {
  std::string out;
  if (run.sprite) {
    out = run.sprite->name.empty() ? "[sprite " + std::to_string(run.sprite->index) + "]"
                                   : "[sprite " + run.sprite->name + "]";
  } else {
    out = "'" + run.text + "'";
  }
  if (run.color) {
    const Color32 c = Color32::From(*run.color);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    out += " #" + std::string(hex);
  }
  if (run.size.unit == RunSize::Unit::Pixels) out += " size " + std::to_string(int(run.size.value));
  if (run.size.unit == RunSize::Unit::Percent)
    out += " size " + std::to_string(int(run.size.value)) + "%";
  if (run.bold) out += " bold";
  return out;
}

std::vector<std::string> DescribeAll(const std::string& markup) {
  std::vector<std::string> out;
  for (const TextRun& run : ParseRichText(markup)) out.push_back(Describe(run));
  return out;
}

struct ParseCase {
  const char* markup;
  std::vector<std::string> runs;
};

TEST(RichTextParse, TagsBecomeStyledRuns) {
  const std::vector<ParseCase> cases = {
      {"plain", {"'plain'"}},
      {"", {}},
      // the menu's upgrade line: colour names close back to the text's own colour
      {"Damage <color=orange>5</color> > <color=green>6</color>\n",
       {"'Damage '", "'5' #FFA500FF", "' > '", "'6' #00FF00FF", "'\n'"}},
      {"<color=RED>x</color>", {"'x' #FF0000FF"}},
      {"<color=\"yellow\">x", {"'x' #FFFF00FF"}},
      // nesting: each kind of tag is a stack of its own
      {"<color=red>a<color=white>b</color>c</color>d",
       {"'a' #FF0000FF", "'b' #FFFFFFFF", "'c' #FF0000FF", "'d'"}},
      {"<b>a<size=20>b</b>c</size>", {"'a' bold", "'b' size 20 bold", "'c' size 20"}},
      {"<b><b>a</b>b</b>c", {"'ab' bold", "'c'"}},
      {"<size=50%>half</size>", {"'half' size 50%"}},
      // an unclosed tag runs to the end of the text
      {"<color=orange>5 > <color=green>6", {"'5 > ' #FFA500FF", "'6' #00FF00FF"}},
      {"<b>to the end", {"'to the end' bold"}},
      // hex colours, six and eight digits, either case
      {"Unlock <color=#FFEB04>Fusion</color> Unlocked",
       {"'Unlock '", "'Fusion' #FFEB04FF", "' Unlocked'"}},
      {"<color=#ff000080>x", {"'x' #FF000080"}},
      // leading and repeated spaces are kept as written
      {" <color=red>12</color> / 40", {"' '", "'12' #FF0000FF", "' / 40'"}},
      {"   a  b ", {"'   a  b '"}},
      // a closing tag with nothing open is dropped
      {"a</color>b</b></size>", {"'ab'"}},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(DescribeAll(c.markup), c.runs) << "markup: " << c.markup;
  }
}

TEST(RichTextParse, TagsItDoesNotKnowStayAsText) {
  const std::vector<ParseCase> cases = {
      {"<i>slanted</i>", {"'<i>slanted</i>'"}},
      {"<color=pink>x", {"'<color=pink>x'"}},
      {"<color=#FFF>x", {"'<color=#FFF>x'"}},
      {"<color=#GGGGGG>x", {"'<color=#GGGGGG>x'"}},
      {"<color=#FFEB04F>x", {"'<color=#FFEB04F>x'"}},
      {"<color=>x", {"'<color=>x'"}},
      {"<size=big>x", {"'<size=big>x'"}},
      {"<size=0>x", {"'<size=0>x'"}},
      {"<size=-4>x", {"'<size=-4>x'"}},
      {"<sprite=-1>", {"'<sprite=-1>'"}},
      {"<sprite=x>", {"'<sprite=x>'"}},
      {"<sprite name=>", {"'<sprite name=>'"}},
      {"<sprite size=3>", {"'<sprite size=3>'"}},
      {"a < b", {"'a < b'"}},
      {"5 <3 and 4 > 2", {"'5 <3 and 4 > 2'"}},
      {"<color=red", {"'<color=red'"}},
      // a stray '<' before a real tag does not swallow the tag
      {"1 < 2 <b>yes", {"'1 < 2 '", "'yes' bold"}},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(DescribeAll(c.markup), c.runs) << "markup: " << c.markup;
  }
}

TEST(RichTextParse, InlineSpritesByIndexAndName) {
  const std::vector<ParseCase> cases = {
      {"Refresh\n<sprite=0> 5", {"'Refresh\n'", "[sprite 0]", "' 5'"}},
      {"<sprite name=ability_icon_speed> +40%", {"[sprite ability_icon_speed]", "' +40%'"}},
      {"<sprite name=\"coin\">", {"[sprite coin]"}},
      {"<sprite=12><sprite=3>", {"[sprite 12]", "[sprite 3]"}},
      // a sprite carries the style around it (its size follows size tags)
      {"<color=red><sprite=1></color>", {"[sprite 1] #FF0000FF"}},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(DescribeAll(c.markup), c.runs) << "markup: " << c.markup;
  }
}

TEST(RichTextParse, MultiByteTextPassesThroughUntouched) {
  const std::string markup = "<b>\xC3\xA9t\xC3\xA9</b> \xE2\x9C\x93";
  const auto runs = ParseRichText(markup);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(runs[1].text, " \xE2\x9C\x93");
}

}  // namespace
}  // namespace engine
