/*
 * Appends one line per call, opening and closing the file each time; if it cannot be opened, the
 * line is dropped with a warning.
 */
#include "engine/services/service_log.h"

#include <fstream>
#include <string>

#include "engine/base/application.h"
#include "engine/base/log.h"

namespace engine {

void AppendServiceLog(std::string_view service, std::string_view line) {
  std::string path = Application::persistentDataPath() + "/services.log";
  std::ofstream out(path, std::ios::app);
  if (!out) {
    Log::Warning("Cannot write the service log " + path);
    return;
  }
  out << service << ": " << line << '\n';
}

}  // namespace engine
