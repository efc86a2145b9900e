/*
 * Appends each request as "service: line" to a log in the persistent data folder; a failed append
 * only logs a warning, so callers carry on.
 */
#include "engine/services/service_log.h"

#include <string>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/storage/log_file.h"

namespace engine {

void AppendServiceLog(std::string_view service, std::string_view line) {
  const std::string path = Application::persistentDataPath() + "/services.log";
  std::string error;
  if (!AppendLogLine(path, std::string(service) + ": " + std::string(line), error))
    Log::Warning("Cannot write the service log " + path + ": " + error);
}

}  // namespace engine
