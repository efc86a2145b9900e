/*
 * Turns reports into single JSON lines and hands them to one replaceable, process-wide sink.
 * Reports::Send packs its arguments into a report and passes it to whichever sink is current. With
 * the local sink a failed append ends as a logged warning, so the sender is not told.
 */
#include "engine/services/reports.h"

#include <cstdio>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/storage/log_file.h"

namespace engine {
namespace {
// Built on first use and never left null, which lets Sink dereference it unchecked.
std::unique_ptr<ReportSink>& Current() {
  static std::unique_ptr<ReportSink> sink = std::make_unique<LocalReportSink>();
  return sink;
}
}  // namespace

std::string JsonQuote(const std::string& text) {
  std::string out = "\"";
  // Unsigned, so UTF-8 bytes from 0x80 up do not turn negative and match the control-character
  // test below; they are copied unchanged.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string LocalReportSink::ToJson(const Report& report) {
  // Appended piece by piece: a literal prepended to a temporary string trips a false
  // -Wrestrict in GCC 12 optimised builds.
  std::string line = "{\"service\":";
  line += JsonQuote(report.service);
  line += ",\"event\":";
  line += JsonQuote(report.event);
  // Fields keep their order, and a repeated key is written twice.
  for (const auto& [key, value] : report.fields) {
    line += ',';
    line += JsonQuote(key);
    line += ':';
    line += JsonQuote(value);
  }
  line += '}';
  return line;
}

void LocalReportSink::Send(const Report& report) {
  const std::string path = Application::persistentDataPath() + "/reports.log";
  std::string error;
  if (!AppendLogLine(path, ToJson(report), error))
    Log::Warning("Cannot write the report log " + path + ": " + error);
}

ReportSink& Reports::Sink() {
  return *Current();
}

// Null brings back a fresh local sink. The previous sink is destroyed, so references obtained from
// Sink() dangle.
void Reports::SetSink(std::unique_ptr<ReportSink> sink) {
  Current() = sink ? std::move(sink) : std::make_unique<LocalReportSink>();
}

void Reports::Send(std::string service, std::string event,
                   std::vector<std::pair<std::string, std::string>> fields) {
  Sink().Send({std::move(service), std::move(event), std::move(fields)});
}

}  // namespace engine
