/*
 * Checks JSON values in two layers. The free functions test one value's type, then its range, and
 * throw an error naming the field; the reader adds key lookup and builds the field's path.
 * Optional getters return the fallback for an absent key and otherwise go through the same checks
 * as the required ones. The first failure throws, so a caller gets one problem at a time and no
 * partly filled list.
 */
#include "engine/content/content_reader.h"

#include <cmath>
#include <cstdio>

namespace engine::content {
namespace {

// Words the bounds for an error: {0, 1e6, true} reads "above 0 and at most 1000000".
std::string RangeText(Range r) {
  return std::string(r.aboveLow ? "above " : "at least ") + NumberText(r.low) + " and at most " +
         NumberText(r.high);
}

// Names the JSON type for "(is ...)" in errors; whatever passes the other tests is called a
// number.
const char* TypeName(const Json& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "true or false";
  if (v.is_string()) return "a text";
  if (v.is_array()) return "a list";
  if (v.is_object()) return "an object";
  return "a number";
}

}  // namespace

// Seven significant digits hide the noise of a float widened to double, so 0.1f shows as "0.1",
// and still print 1000000 in full. The longest result fits well inside the buffer.
std::string NumberText(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", value);
  return buf;
}

double ReadNumber(const Json& value, const std::string& field, Range range) {
  // Booleans are not numbers here, although the JSON library would convert them.
  if (!value.is_number())
    throw FieldError{field, std::string("must be a number (is ") + TypeName(value) + ")"};
  const double d = value.get<double>();
  // The finite test also refuses infinity where a range has no finite bound. With {0, 100, true},
  // 0 fails and 100 passes.
  const bool inside =
      std::isfinite(d) && d <= range.high && (range.aboveLow ? d > range.low : d >= range.low);
  if (!inside)
    throw FieldError{field, "must be " + RangeText(range) + " (is " + NumberText(d) + ")"};
  return d;
}

int64_t ReadInteger(const Json& value, const std::string& field, int64_t low, int64_t high) {
  const std::string wanted =
      "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high);
  // The test goes by how the number is stored, so 3.0 is refused as a fraction although its value
  // is whole.
  if (!value.is_number_integer())
    throw FieldError{field,
                     wanted + " (is " + (value.is_number() ? "a fraction" : TypeName(value)) + ")"};
  // Unsigned values are compared before the conversion, because one above the int64_t maximum
  // would turn negative and might slip under `high`.
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    // The sign tests keep negative bounds from being cast to huge unsigned ones. With low -5 and a
    // value of 3, the low test is skipped, as any unsigned value is above -5.
    if (high < 0 || u > static_cast<uint64_t>(high) || (low > 0 && u < static_cast<uint64_t>(low)))
      throw FieldError{field, wanted + " (is " + std::to_string(u) + ")"};
    return static_cast<int64_t>(u);
  }
  const int64_t i = value.get<int64_t>();
  if (i < low || i > high) throw FieldError{field, wanted + " (is " + std::to_string(i) + ")"};
  return i;
}

bool ReadBool(const Json& value, const std::string& field) {
  if (!value.is_boolean())
    throw FieldError{field, std::string("must be true or false (is ") + TypeName(value) + ")"};
  return value.get<bool>();
}

std::string ReadText(const Json& value, const std::string& field, bool allowEmpty) {
  if (!value.is_string())
    throw FieldError{field, std::string("must be a text (is ") + TypeName(value) + ")"};
  std::string s = value.get<std::string>();
  if (s.empty() && !allowEmpty) throw FieldError{field, "must not be empty"};
  return s;
}

// Keeps a reference to the object, not a copy, so the JSON must outlive the reader.
Reader::Reader(const Json& object, std::string path) : object_(object), path_(std::move(path)) {
  if (!object_.is_object()) Fail("", "must be an object");
}

const Json& Reader::At(const char* key) const {
  // Testing first turns an absent key into a field error instead of the library's own exception.
  if (!Has(key)) Fail(key, "is missing");
  return object_.at(key);
}

// "tracks[0]" with "width" gives "tracks[0].width"; at the root the key stands alone, and an empty
// key names the object itself.
std::string Reader::Path(std::string_view key) const {
  if (path_.empty()) return std::string(key);
  if (key.empty()) return path_;
  return path_ + "." + std::string(key);
}

void Reader::OnlyFields(std::initializer_list<std::string_view> known) const {
  for (const auto& [key, value] : object_.items()) {
    bool found = false;
    for (std::string_view k : known) found = found || k == key;
    if (!found) Fail(key, "unknown field");
  }
}

// Only an absent key gives the fallback, which is not checked against the range. A key present
// with null goes on to the type check and fails.
float Reader::Number(const char* key, float fallback, Range range) const {
  return Has(key) ? RequiredNumber(key, range) : fallback;
}

float Reader::RequiredNumber(const char* key, Range range) const {
  return static_cast<float>(ReadNumber(At(key), Path(key), range));
}

int Reader::Integer(const char* key, int fallback, int64_t low, int64_t high) const {
  return Has(key) ? RequiredInteger(key, low, high) : fallback;
}

int Reader::RequiredInteger(const char* key, int64_t low, int64_t high) const {
  // Whatever the caller asks, the result must fit an int.
  low = std::max(low, kInt32Min);
  // Narrowing the limits before the read makes the final cast lossless, and an error message then
  // shows the narrowed limits.
  high = std::min(high, kInt32Max);
  return static_cast<int>(ReadInteger(At(key), Path(key), low, high));
}

bool Reader::Bool(const char* key, bool fallback) const {
  return Has(key) ? ReadBool(At(key), Path(key)) : fallback;
}

std::string Reader::Text(const char* key, const std::string& fallback) const {
  // An optional text may be present but empty; the required form refuses that unless told
  // otherwise.
  return Has(key) ? ReadText(At(key), Path(key)) : fallback;
}

std::string Reader::RequiredText(const char* key, bool allowEmpty) const {
  return ReadText(At(key), Path(key), allowEmpty);
}

const Json& Reader::RequiredList(const char* key) const {
  const Json& v = At(key);
  if (!v.is_array()) Fail(key, std::string("must be a list (is ") + TypeName(v) + ")");
  return v;
}

// Each item is checked under its own path, such as "widths[2]", so the error points at the bad
// entry. An empty list is accepted and gives an empty vector.
std::vector<float> Reader::RequiredNumbers(const char* key, Range range) const {
  const Json& list = RequiredList(key);
  std::vector<float> out;
  out.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i)
    out.push_back(
        static_cast<float>(ReadNumber(list[i], Path(key) + "[" + std::to_string(i) + "]", range)));
  return out;
}

std::vector<int> Reader::RequiredIntegers(const char* key, int64_t low, int64_t high) const {
  low = std::max(low, kInt32Min);
  high = std::min(high, kInt32Max);
  const Json& list = RequiredList(key);
  std::vector<int> out;
  out.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i)
    out.push_back(static_cast<int>(
        ReadInteger(list[i], Path(key) + "[" + std::to_string(i) + "]", low, high)));
  return out;
}

void Reader::Fail(std::string_view key, std::string problem) const {
  throw FieldError{Path(key), std::move(problem)};
}

std::string Describe(const std::string& file, const FieldError& error) {
  // The field is empty when the root value itself is at fault, so the message leaves the field
  // part out.
  if (error.field.empty()) return file + ": " + error.problem;
  return file + ": field '" + error.field + "': " + error.problem;
}

}  // namespace engine::content
