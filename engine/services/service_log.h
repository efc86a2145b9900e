#pragma once
// The desktop stand-ins of phone-only services write what they are asked to here:
// "<data folder>/services.log", one line per request.
#include <string_view>

namespace engine {

void AppendServiceLog(std::string_view service, std::string_view line);

}  // namespace engine
