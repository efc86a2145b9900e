/*
 * Checks how app::ParseOptions turns a list of arguments into options or an error text. An empty
 * error means success, so the tests look at it before or instead of the options. The first test
 * covers defaults and accepted values, the second covers refused values and the combinations that
 * may run without an end.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace {

TEST(Options, DefaultsAndEveryOption) {
  // The list holds the options alone, with no program name in front.
  auto r = app::ParseOptions({});
  EXPECT_TRUE(r.error.empty());
  EXPECT_FALSE(r.options.headless);
  // -1 stands for no frame count given; a negative count on the command line is refused in the
  // test below.
  EXPECT_EQ(r.options.frames, -1);
  EXPECT_EQ(r.options.width, 540);
  EXPECT_EQ(r.options.height, 960);

  // --until-level-end is accepted next to --headless here because the battle and the frame count
  // bound the run.
  r = app::ParseOptions(
      {"--headless", "--frames",  "120",          "--data-dir",        "/tmp/x",
       "--size",     "1080x1920", "--screenshot", "2.5:a.png",         "--screenshot",
       "0:b.png",    "--seed",    "42",           "--debug",           "--battle",
       "2",          "--report",  "r.json",       "--until-level-end", "--autoplay",
       "9"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  const app::Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.debug);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 1920);
  // Repeated --screenshot options add up in the order given. Each splits at the colon, so
  // "2.5:a.png" is 2.5 seconds and the file a.png.
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_FLOAT_EQ(o.screenshots[0].seconds, 2.5f);
  EXPECT_EQ(o.screenshots[0].file, "a.png");
  EXPECT_EQ(o.screenshots[1].file, "b.png");
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.battleWorld, 2);
  EXPECT_EQ(o.reportFile, "r.json");
  EXPECT_TRUE(o.untilLevelEnd);
  // An ASSERT, because reading an empty optional on the next line would be undefined.
  ASSERT_TRUE(o.autoplaySeed);
  EXPECT_EQ(*o.autoplaySeed, 9u);
  EXPECT_FALSE(app::ParseOptions({}).options.autoplaySeed);
}

TEST(Options, BadValuesAreRefusedWithAMessage) {
  // Each row must fail by itself: a missing value, a wrong shape, a number out of range or an
  // unknown option. "10x10" is well formed and still refused, and "1e999" is beyond the range of a
  // double. World 1000001 is refused while 1000000 is accepted further down, which fixes the
  // limit.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},
      {"--frames", "-3"},
      {"--frames", "ten"},
      {"--size", "540"},
      {"--size", "10x10"},
      {"--size", "axb"},
      {"--screenshot", "5"},
      {"--screenshot", "x:a"},
      {"--screenshot", "2:"},
      {"--seed", "-1"},
      {"--battle", "-1"},
      {"--wat"},
      {"--data-dir"},
      // A time the run can never reach.
      {"--screenshot", "nan:a.png"},
      {"--screenshot", "inf:a.png"},
      {"--screenshot", "-inf:a.png"},
      {"--screenshot", "-0.5:a.png"},
      {"--screenshot", "1e999:a.png"},
      {"--report"},
      {"--autoplay"},
      {"--autoplay", "x"},
      // A world no play reaches: world + 1 would overflow.
      {"--battle", "2147483647"},
      {"--battle", "1000001"},
      // Headless and waiting for a level end that nothing starts: it would never stop.
      {"--headless", "--until-level-end"},
      {"--until-level-end", "--headless", "--autoplay", "3"},
  };
  for (const auto& args : bad) {
    auto r = app::ParseOptions(args);
    // Joins the arguments so that a failure shows which row was accepted.
    std::string line;
    for (const std::string& a : args) line += a + " ";
    EXPECT_FALSE(r.error.empty()) << line;
  }
  // What bounds the run is enough: a battle, a frame count, or a window to close.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--headless", "--until-level-end", "--battle", "1000000"},
        {"--headless", "--until-level-end", "--frames", "10"},
        {"--until-level-end"}}) {
    EXPECT_TRUE(app::ParseOptions(args).error.empty()) << args.back();
  }
}

}  // namespace
