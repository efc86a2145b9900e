#pragma once
// Progress reports to the analytics service and the publisher's SDK. On a desktop they go to
// the local sink, which appends one JSON object per report to "<data folder>/reports.log", so
// a person and a test can read them; tests may install a recording sink instead.
//
//   Reports::Send("analytics", "progression_start", {{"world", "1"}, {"wave", "2"}});
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct Report {
  std::string service;  // "analytics", "sdk"
  std::string event;
  std::vector<std::pair<std::string, std::string>> fields;  // sent as texts
};

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  virtual void Send(const Report& report) = 0;
};

class LocalReportSink final : public ReportSink {
 public:
  void Send(const Report& report) override;
  // The JSON line of a report (no newline).
  static std::string ToJson(const Report& report);
};

class RecordingReportSink final : public ReportSink {
 public:
  void Send(const Report& report) override { sent.push_back(report); }
  std::vector<Report> sent;
};

class Reports {
 public:
  // The sink in use: the local one unless another was installed.
  static ReportSink& Sink();
  static void SetSink(std::unique_ptr<ReportSink> sink);
  static void Send(std::string service, std::string event,
                   std::vector<std::pair<std::string, std::string>> fields);
};

// A JSON string literal of `text` (quotes and control characters escaped).
std::string JsonQuote(const std::string& text);

}  // namespace engine
