#pragma once
// The one-object JSON summary of a battle run that the app writes at exit (--report): world,
// result, wave reached, kills, fence health, coins, game time, frames, the build index of the
// scene at exit, the battles ended in the run and the share of manned outpost time with essence
// in store (armed).
#include <string>

// "won", "lost" or "playing" (also outside a battle).
std::string BattleResult();
std::string BattleReportJson(long long frames);
