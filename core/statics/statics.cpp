/*
 * Turns counters into short text and answers questions about the screen's shape and about skill
 * kinds. Numbers below 10,000 are grouped with commas; larger ones are divided by a thousand or a
 * million and rounded on their decimal digits. The screen tests build on the long and the short
 * side, so turning the device does not change them.
 */
#include "core/statics/statics.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/base/application.h"
#include "engine/base/log.h"

namespace {

// `value` with at most `decimals` decimals ("0.#", "0.##"): first taken to 15 significant
// digits, then rounded half away from zero on those decimal digits, trailing zeros dropped.
std::string FormatDecimals(double value, int decimals) {
  char buffer[64];
  // Working on decimal text hides binary error: 1.005 is stored slightly too low, but its 15
  // digits end in zeros after the 5, so two decimals give 1.01.
  std::snprintf(buffer, sizeof buffer, "%.14e", value);  // d.dddddddddddddde±x
  std::string text = buffer;
  bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  size_t e = text.find('e');
  int exponent = std::atoi(text.c_str() + e + 1);
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);

  int point = exponent + 1;  // digits before the decimal point
  // Below 1, zeros are put in front until one digit stands before the point: 0.05 has point -1,
  // gets two zeros and reads 005 with point 1.
  if (point <= 0) {
    digits.insert(0, static_cast<size_t>(1 - point), '0');
    point = 1;
  }
  if (static_cast<int>(digits.size()) < point + decimals) {
    digits.append(static_cast<size_t>(point + decimals) - digits.size(), '0');
  }
  size_t keep = static_cast<size_t>(point + decimals);
  bool roundUp = keep < digits.size() && digits[keep] >= '5';
  digits.resize(keep);
  if (roundUp) {
    int i = static_cast<int>(keep) - 1;
    // The carry turns trailing nines into zeros; past the front it adds a digit, so 99.996 at two
    // decimals becomes 10000 with point 3, shown as 100.
    for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i)
      digits[static_cast<size_t>(i)] = '0';
    if (i >= 0) {
      ++digits[static_cast<size_t>(i)];
    } else {
      digits.insert(0, 1, '1');
      ++point;
    }
  }
  std::string whole = digits.substr(0, static_cast<size_t>(point));
  std::string fraction = digits.substr(static_cast<size_t>(point));
  // Drops leading zeros but keeps the last digit; for a text of zeros only the search finds
  // nothing and the minimum falls back to size - 1.
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  // A value rounded to nothing loses its sign: -0.04 at one decimal gives 0.
  bool zero = whole == "0" && fraction.empty();
  return (negative && !zero ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

// "#,0": the whole number with a comma between groups of three digits.
std::string FormatGrouped(int64_t num) {
  std::string digits = std::to_string(num);
  size_t start = digits[0] == '-' ? 1 : 0;
  // Stopping above `start` keeps a comma from the front: 123 and -123 stay as they are.
  for (int i = static_cast<int>(digits.size()) - 3; i > static_cast<int>(start); i -= 3) {
    digits.insert(static_cast<size_t>(i), 1, ',');
  }
  return digits;
}

}  // namespace

std::string Statics::FormatNumber(int64_t num) {
  const double n = static_cast<double>(num);
  if (num >= 100'000'000) return FormatDecimals(n / 1'000'000.0, 1) + "M";
  if (num >= 1'000'000) return FormatDecimals(n / 1'000'000.0, 2) + "M";
  if (num >= 100'000) return FormatDecimals(n / 1'000.0, 1) + "k";
  if (num >= 10'000) return FormatDecimals(n / 1'000.0, 2) + "k";
  return FormatGrouped(num);
}

float Statics::GetWidth() {
  return static_cast<float>(
      std::max(engine::Application::screenWidth(), engine::Application::screenHeight()));
}

float Statics::GetHeight() {
  return static_cast<float>(
      std::min(engine::Application::screenWidth(), engine::Application::screenHeight()));
}

float Statics::GetAspectRatio() {
  float shortSide = GetHeight();
  if (shortSide <= 0) {
    static bool warned = false;
    if (!warned) engine::Log::Warning("The screen has no size yet; taking an aspect ratio of 1");
    warned = true;
    // IsTab is therefore true until the screen has a size.
    return 1.0f;
  }
  return GetWidth() / shortSide;
}

bool Statics::IsTab() {
  return GetAspectRatio() <= 1.6f;
}

bool Statics::IsTroopType(SkillType skillType) {
  auto value = static_cast<int32_t>(skillType);
  // A range test, which holds only while the hub, cart and utility kinds have neighbouring values
  // from Hub to Utility.
  return value < static_cast<int32_t>(SkillType::Hub) ||
         value > static_cast<int32_t>(SkillType::Utility);
}
