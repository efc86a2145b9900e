/*
 * Keeps one process-wide list of timed start-up phases and prints it as a table. The clock starts
 * when the state is first touched, so Enable has to come early for the first phase to cover the
 * whole start. Each Mark then closes a phase and starts the next.
 */
#include "app/start_profile.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace app::start_profile {
namespace {

using Clock = std::chrono::steady_clock;

struct Phase {
  std::string name;
  double seconds;
};

struct State {
  bool on = false;
  bool printed = false;
  Clock::time_point last = Clock::now();  // first use is at the top of main
  Clock::time_point begin = last;
  std::vector<Phase> phases;
  double asideSeconds = 0;
  std::string asideName;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

void Enable() {
  S().on = true;
}

bool enabled() {
  return S().on;
}

void Mark(const char* phase) {
  State& s = S();
  if (!s.on) return;
  const Clock::time_point now = Clock::now();
  // Time set aside is taken out of the phase and listed on its own, so the total is unchanged: 50
  // ms since the last mark with 20 ms aside gives lines of 30 and 20.
  double seconds = std::chrono::duration<double>(now - s.last).count() - s.asideSeconds;
  s.phases.push_back({phase, seconds});
  if (s.asideSeconds > 0) s.phases.push_back({s.asideName, s.asideSeconds});
  s.asideSeconds = 0;
  s.last = now;
}

void SetAside(const char* what, double seconds) {
  State& s = S();
  if (!s.on || seconds <= 0) return;
  s.asideName = what;
  s.asideSeconds += seconds;
}

std::string Report() {
  const State& s = S();
  std::string out = "start-up phases:\n";
  char line[160];
  double total = 0;
  for (const Phase& p : s.phases) {
    std::snprintf(line, sizeof line, "  %-34s %8.2f ms\n", p.name.c_str(), p.seconds * 1000);
    out += line;
    total += p.seconds;
  }
  std::snprintf(line, sizeof line, "  %-34s %8.2f ms\n", "total since main", total * 1000);
  out += line;
  return out;
}

void PrintOnce() {
  State& s = S();
  if (!s.on || s.printed) return;
  s.printed = true;
  std::fputs(Report().c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace app::start_profile
