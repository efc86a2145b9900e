#pragma once
// Checked reading of authored JSON content. Every content loader reads its values through
// these, so a bad value (wrong type, not finite, out of range, an id beyond 32 bits) is caught
// at load and named by its field, and the loader logs one line and falls back:
//
//   content::Reader r(entry, "tracks[0]");
//   float w = r.Number("width", 2.4f, {0, 100, /*aboveLow=*/true});
//   bool bought = r.Bool("purchased", false);
//   ... catch (const content::FieldError& e) { Log::Error(content::Describe(file, e)); }
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::content {

using Json = nlohmann::json;

// The first problem found; it ends the reading of whatever held the field.
struct FieldError {
  std::string field;  // the path of the field, "tracks[0].width"
  std::string problem;
};

// [low, high], or (low, high] when aboveLow.
struct Range {
  double low;
  double high;
  bool aboveLow = false;
};

// Ranges most content uses. Times and rates are never negative; no authored value of the game
// comes near a million, so anything larger is a typo (and 1e39 would not even fit a float).
inline constexpr double kLargest = 1e6;
inline constexpr Range kAnyNumber{-kLargest, kLargest};
inline constexpr Range kNotNegative{0, kLargest};
inline constexpr Range kPositive{0, kLargest, true};
inline constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
inline constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// The single checks. Each throws FieldError{field, problem} when `value` does not fit.
double ReadNumber(const Json& value, const std::string& field, Range range);
int64_t ReadInteger(const Json& value, const std::string& field, int64_t low = kInt32Min,
                    int64_t high = kInt32Max);
bool ReadBool(const Json& value, const std::string& field);
std::string ReadText(const Json& value, const std::string& field, bool allowEmpty = true);

// Reads the fields of one JSON object; `path` names it in messages ("" for the root).
class Reader {
 public:
  Reader(const Json& object, std::string path);

  bool Has(const char* key) const { return object_.contains(key); }
  const Json& At(const char* key) const;
  // The path of a field of this object, for messages and nested readers.
  std::string Path(std::string_view key) const;
  // Fails on any field not in `known`, so a misspelt field is not quietly ignored.
  void OnlyFields(std::initializer_list<std::string_view> known) const;

  // Optional fields give `fallback` when missing; Required* fail instead.
  float Number(const char* key, float fallback, Range range) const;
  float RequiredNumber(const char* key, Range range) const;
  int Integer(const char* key, int fallback, int64_t low = kInt32Min,
              int64_t high = kInt32Max) const;
  int RequiredInteger(const char* key, int64_t low = kInt32Min, int64_t high = kInt32Max) const;
  bool Bool(const char* key, bool fallback) const;
  std::string Text(const char* key, const std::string& fallback) const;
  std::string RequiredText(const char* key, bool allowEmpty = false) const;
  std::vector<float> RequiredNumbers(const char* key, Range range) const;
  std::vector<int> RequiredIntegers(const char* key, int64_t low = kInt32Min,
                                    int64_t high = kInt32Max) const;
  // A list field (fails when missing or not a list).
  const Json& RequiredList(const char* key) const;

  [[noreturn]] void Fail(std::string_view key, std::string problem) const;

 private:
  const Json& object_;
  std::string path_;
};

// "file: field 'tracks[0].width': must be above 0 and at most 1000000 (is -1)".
std::string Describe(const std::string& file, const FieldError& error);
// A number as content shows it: no trailing zeros ("0.5", "1e+39").
std::string NumberText(double value);

}  // namespace engine::content
