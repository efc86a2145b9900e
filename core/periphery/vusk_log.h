#pragma once
// Writes any printable value to the console as an ordinary line or as an error.
#include <sstream>
#include <string>
#include <type_traits>

#include "engine/base/log.h"

class VuskLog {
 public:
  template <class T>
  static void Log(const T& message) {
    engine::Log::Info(Text(message));
  }
  template <class T>
  static void LogError(const T& message) {
    engine::Log::Error(Text(message));
  }

 private:
  template <class T>
  static std::string Text(const T& message) {
    if constexpr (std::is_convertible_v<const T&, std::string>) {
      return std::string(message);
    } else {
      std::ostringstream out;
      out << std::boolalpha << message;
      return out.str();
    }
  }
};
