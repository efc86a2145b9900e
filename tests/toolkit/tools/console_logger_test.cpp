// The logger's exact lines on a captured console, and its task timers on an injected clock.
#include "toolkit/tools/console_logger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "engine/base/log.h"

using Quorlin::Utils::LogColor;
using Quorlin::Utils::Logger;
using Quorlin::Utils::LogStyle;

namespace {

// Every line written while it lives, with its level; nothing reaches stderr.
class CapturedConsole : public ::testing::Test {
 protected:
  // The sink and the clock below both capture the fixture, so TearDown has to take them out before
  // it dies. SetSink returns the sink it replaces, which is kept for that purpose.
  void SetUp() override {
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
      lines_.emplace_back(level, line);
    });
    // Timers live in the logger's static state and would otherwise carry over from an earlier
    // test.
    Logger::ResetTimes();
    // Time stands still unless a test calls Advance, which makes the reported seconds exact.
    Logger::SetClock([this] { return now_; });
  }
  void TearDown() override {
    Logger::SetClock(nullptr);
    Logger::ResetTimes();
    engine::Log::SetSink(previous_);
  }
  void Advance(double seconds) {
    // The cast cuts the value to whole clock ticks, as a time_point of this clock cannot hold
    // fractional seconds.
    now_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
  }

  std::vector<std::pair<engine::LogLevel, std::string>> lines_;
  std::chrono::steady_clock::time_point now_{};
  engine::Log::Sink previous_;
};

TEST_F(CapturedConsole, LogWrapsTheStyledTextInPrefixColourAndSize) {
  struct Case {
    std::string text;
    LogColor color;
    LogStyle style;
    int size;
    std::string line;
  };
  // The style tags enclose the text alone, inside the colour and size tags. Zero and negative
  // sizes are written as given, and an empty text still keeps the space after the prefix.
  const Case cases[] = {
      {"msg", LogColor::White, LogStyle::Normal, 12,
       "<size=12><color=White><><> msg</color></size>"},
      {"msg", LogColor::Red, LogStyle::Bold, 12,
       "<size=12><color=Red><><> <b>msg</b></color></size>"},
      {"msg", LogColor::Blue, LogStyle::Italic, 30,
       "<size=30><color=Blue><><> <i>msg</i></color></size>"},
      {"", LogColor::Black, LogStyle::Normal, 0, "<size=0><color=Black><><> </color></size>"},
      {"a b", LogColor::Orange, LogStyle::Normal, -4,
       "<size=-4><color=Orange><><> a b</color></size>"},
  };
  for (const Case& c : cases) {
    // Emptied for each case so that the size check means exactly one line per call.
    lines_.clear();
    Logger::Log(c.text, c.color, c.style, c.size);
    // An ASSERT, because the next two checks index the first line.
    ASSERT_EQ(lines_.size(), 1u) << c.line;
    EXPECT_EQ(lines_[0].first, engine::LogLevel::Info);
    EXPECT_EQ(lines_[0].second, c.line);
  }
  // The defaults, and values that are not text.
  lines_.clear();
  // Omitted arguments fall back to white, normal style and size 12, as the first expected line
  // shows.
  Logger::Log("msg");
  Logger::Log(42, LogColor::Yellow);
  Logger::Log(0.25, LogColor::Green);
  // A bool is written as the word "True", not as 1 or in lower case.
  Logger::Log(true);
  std::vector<std::string> texts;
  for (auto& [level, line] : lines_) texts.push_back(line);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "<size=12><color=White><><> msg</color></size>",
                       "<size=12><color=Yellow><><> 42</color></size>",
                       "<size=12><color=Green><><> 0.25</color></size>",
                       "<size=12><color=White><><> True</color></size>",
                   }));
}

TEST_F(CapturedConsole, LogErrorIsAnUntaggedErrorLineWithATab) {
  Logger::LogError("disk full");
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].first, engine::LogLevel::Error);
  EXPECT_EQ(lines_[0].second, "<><> Error!\tdisk full");
}

TEST_F(CapturedConsole, TimersReportSecondsSinceTheirLatestStart) {
  Logger::SetTime("load");
  // Starting a timer writes a line of its own, so the two reports further down sit at indexes 1
  // and 2.
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].second, "<size=12><color=Orange><><> Task starts: load</color></size>");
  Advance(1.5);
  Logger::ShowTimeDifference("load");
  // Added to the 1.5 seconds already passed, which gives the 2.5 of the second report.
  Advance(1.0);
  Logger::ShowTimeDifference("load");  // the start stays: the time grows
  EXPECT_EQ(lines_[1].second,
            "<size=12><color=Green><><> Task finished: load - Time 1.5</color></size>");
  EXPECT_EQ(lines_[2].second,
            "<size=12><color=Green><><> Task finished: load - Time 2.5</color></size>");

  Logger::SetTime("load");  // restarts the clock of that name
  Advance(0.25);
  Logger::ShowTimeDifference("load");
  // Had the restart been ignored, this would read 2.75, the total since the first start.
  EXPECT_EQ(lines_.back().second,
            "<size=12><color=Green><><> Task finished: load - Time 0.25</color></size>");
}

TEST_F(CapturedConsole, AnUnknownTimerIsAnErrorAndStartsNothing) {
  Logger::ShowTimeDifference("save");
  // Repeated because a first call that quietly started the timer would make this one report a
  // finished task.
  Logger::ShowTimeDifference("save");
  ASSERT_EQ(lines_.size(), 2u);
  for (auto& [level, line] : lines_) {
    EXPECT_EQ(level, engine::LogLevel::Error);
    EXPECT_EQ(line, "<><> Error!\tsave is not set before!");
  }
}

// The timers read the steady clock: a real pause shows as a small positive time, whatever the
// wall clock does meanwhile.
TEST_F(CapturedConsole, TheDefaultClockIsMonotonic) {
  // A null clock puts the logger back on its default one, in place of the frozen time from SetUp.
  Logger::SetClock(nullptr);
  Logger::SetTime("real");
  Logger::ShowTimeDifference("real");
  const std::string& line = lines_.back().second;
  const std::string prefix = "<size=12><color=Green><><> Task finished: real - Time ";
  // Searching backwards from position 0 can only match at the start, so this is a prefix test. It
  // must hold before the rest of the line is parsed as a number.
  ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
  const double seconds = std::stod(line.substr(prefix.size()));
  EXPECT_GE(seconds, 0);
  // The upper bound is deliberately loose: it catches a wrong unit or origin without depending on
  // how fast the machine is.
  EXPECT_LT(seconds, 60);
}

}  // namespace
