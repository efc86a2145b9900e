#pragma once
// The authored connectivity settings (content/connectivity.json): the watchdog's page and
// interval, and the toolkit check's ping targets and time budget. HUBLINE_CONNECTIVITY_URL,
// when set, replaces the page's address (a person or a test pointing a run at a local server).
#include <string>
#include <vector>

struct ConnectivitySettings {
  std::string address = "https://example.com/";
  float checkInterval = 5;
  float requestTimeout = 10;
  std::vector<std::string> pingTargets{"9.9.9.9", "example.com"};
  float pingTimeout = 2;
  // True when the address came from HUBLINE_CONNECTIVITY_URL.
  bool addressOverridden = false;

  // A broken file logs one line and gives the defaults above.
  static ConnectivitySettings Load(const std::string& path);
  static ConnectivitySettings LoadShipped();
};

inline constexpr const char* kConnectivityUrlVariable = "HUBLINE_CONNECTIVITY_URL";
