/*
 * Builds the connectivity settings from a JSON file, then lets the environment variable replace
 * the address. ReadFile fills a second settings object and returns it only once the whole document
 * has been read, so one bad field gives all the defaults, not a mixture. Load applies the variable
 * afterwards, so the override holds whether or not the file could be read.
 */
#include "core/connectivity/connectivity_settings.h"

#include <cstdlib>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/content/content_reader.h"

namespace content = engine::content;

namespace {

ConnectivitySettings ReadFile(const std::string& path) {
  ConnectivitySettings settings;
  std::string unreadable;
  const std::optional<content::Json> loaded = content::ReadJsonFile(path, unreadable);
  if (!loaded) {
    engine::Log::Error(unreadable + "; using the default connectivity settings");
    return settings;
  }
  const content::Json& doc = *loaded;
  if (!doc.is_object()) {
    engine::Log::Error(path + ": not a JSON object; using the default connectivity settings");
    return settings;
  }
  try {
    content::Reader root(doc, "");
    root.OnlyFields({"watchdog", "ping"});
    ConnectivitySettings read;
    content::Reader watchdog(root.At("watchdog"), "watchdog");
    watchdog.OnlyFields({"address", "checkInterval", "requestTimeout"});
    read.address = watchdog.RequiredText("address");
    read.checkInterval = watchdog.RequiredNumber("checkInterval", {0, 3600, true});
    read.requestTimeout = watchdog.RequiredNumber("requestTimeout", {0, 3600, true});
    content::Reader ping(root.At("ping"), "ping");
    ping.OnlyFields({"targets", "timeout"});
    const content::Json& targets = ping.RequiredList("targets");
    // The defaults already hold targets; without the clear, the file's entries would be added
    // after them.
    read.pingTargets.clear();
    for (size_t i = 0; i < targets.size(); ++i) {
      // The index becomes part of the field name, so an error in the second entry points to [1].
      read.pingTargets.push_back(
          content::ReadText(targets[i], ping.Path("targets") + "[" + std::to_string(i) + "]",
                            /*allowEmpty=*/false));
    }
    read.pingTimeout = ping.RequiredNumber("timeout", {0, 3600});
    return read;
  } catch (const content::FieldError& e) {
    engine::Log::Error(content::Describe(path, e) + "; using the default connectivity settings");
    return settings;
  }
}

}  // namespace

ConnectivitySettings ConnectivitySettings::Load(const std::string& path) {
  ConnectivitySettings settings = ReadFile(path);
  // A variable set to an empty string counts as unset: the address stays and addressOverridden
  // remains false.
  if (const char* url = std::getenv(kConnectivityUrlVariable); url && *url) {
    settings.address = url;
    settings.addressOverridden = true;
  }
  return settings;
}

ConnectivitySettings ConnectivitySettings::LoadShipped() {
  return Load(engine::Application::contentPath() + "/connectivity.json");
}
