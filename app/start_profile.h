#pragma once
// How long each start-up phase took, for --profile-start. Phases are marked in order; each
// lasts from the previous mark (or from main) to its own.
#include <string>

namespace app::start_profile {

// Turns the marks on; until then Mark does nothing.
void Enable();
bool enabled();
// Closes the phase that ran since the last mark under `phase`.
void Mark(const char* phase);
// Time already counted inside the current phase that belongs elsewhere (the PNG write of a
// screenshot): it is shown on a line of its own.
void SetAside(const char* what, double seconds);
// The table of phases and their total, one line each.
std::string Report();
// Prints the report on stdout once (later calls do nothing).
void PrintOnce();

}  // namespace app::start_profile
