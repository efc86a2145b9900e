/*
 * Checks that a Reader over parsed JSON either returns a value or throws a FieldError with the
 * field's path and the problem. Most checks go through Problem, which parses a small object, runs
 * one read on it and turns the outcome into text to compare. An empty text means the value was
 * accepted.
 */
#include "engine/content/content_reader.h"

#include <gtest/gtest.h>

namespace engine::content {
namespace {

// Reads `field` of `json` with `read`; the problem text, or "" when it was accepted.
template <class Read>
std::string Problem(const std::string& json, Read read) {
  const Json j = Json::parse(json);
  try {
    read(Reader(j, "entry"));
    return "";
  } catch (const FieldError& e) {
    // The path begins with the name given to the Reader, so a message can be traced to its entry.
    EXPECT_EQ(e.field.rfind("entry", 0), 0u) << e.field;
    return e.field + ": " + e.problem;
  }
}

TEST(ContentReaderTest, NumbersMustBeFiniteAndInRange) {
  struct Case {
    const char* json;
    const char* problem;  // a piece of the message, or "" when accepted
  };
  // 1e39 is valid JSON but too large for a float, so it must be refused with its own value in the
  // message and not as infinity.
  const Case cases[] = {
      {R"({"speed": 0.5})", ""},
      {R"({"speed": 1e39})", "entry.speed: must be above 0 and at most 100 (is 1e+39)"},
      {R"({"speed": -1})", "(is -1)"},
      {R"({"speed": 0})", "must be above 0"},
      {R"({"speed": true})", "must be a number (is true or false)"},
      {R"({"speed": "fast"})", "must be a number (is a text)"},
      {R"({"speed": null})", "must be a number (is null)"},
      {R"({})", "entry.speed: is missing"},
  };
  for (const Case& c : cases) {
    std::string p = Problem(c.json, [](const Reader& r) {
      // The third value of the range shuts out the lower bound: 0 is refused here while 100 would
      // pass.
      r.RequiredNumber("speed", {0, 100, true});
    });
    if (std::string(c.problem).empty())
      EXPECT_EQ(p, "") << c.json;
    else
      EXPECT_NE(p.find(c.problem), std::string::npos) << c.json << " -> " << p;
  }
  // Optional: the fallback when missing, the same checks when there.
  const Json j = Json::parse(R"({"rate": -0.5})");
  // An absent field gives the fallback, but a field that is present and wrong throws and is not
  // replaced by it.
  EXPECT_FLOAT_EQ(Reader(j, "").Number("other", 3, kNotNegative), 3);
  EXPECT_THROW(Reader(j, "").Number("rate", 3, kNotNegative), FieldError);
}

TEST(ContentReaderTest, WholeNumbersFitTheirRangeAndThirtyTwoBits) {
  const char* id = "id";
  EXPECT_EQ(Problem(R"({"id": 7})", [&](const Reader& r) { EXPECT_EQ(r.RequiredInteger(id), 7); }),
            "");
  // These would go wrong if cut to 32 bits: 4294967296 is 2^32 and would become 0, -2147483649 is
  // one below the smallest value, and 18446744073709551615 would become -1. The others are a
  // fraction, a text and a boolean, none of which is converted.
  for (const char* bad :
       {R"({"id": 4294967296})", R"({"id": -2147483649})", R"({"id": 18446744073709551615})",
        R"({"id": 2.5})", R"({"id": "7"})", R"({"id": false})"}) {
    EXPECT_NE(Problem(bad, [&](const Reader& r) { r.RequiredInteger(id); }), "") << bad;
  }
  EXPECT_NE(Problem(R"({"id": 0})", [&](const Reader& r) { r.RequiredInteger(id, 1, 10); }), "");
  // The error names the element, counted from 0: 99 is above 11 and stands at index 2.
  EXPECT_NE(
      Problem(R"({"ids": [1, 2, 99]})", [](const Reader& r) { r.RequiredIntegers("ids", 0, 11); })
          .find("entry.ids[2]"),
      std::string::npos);
}

TEST(ContentReaderTest, BooleansTextsListsAndUnknownFields) {
  EXPECT_EQ(Problem(R"({"purchased": "yes"})", [](const Reader& r) { r.Bool("purchased", false); }),
            "entry.purchased: must be true or false (is a text)");
  EXPECT_EQ(Problem(R"({"purchased": 1})", [](const Reader& r) { r.Bool("purchased", false); }),
            "entry.purchased: must be true or false (is a number)");
  EXPECT_NE(Problem(R"({"name": 3})", [](const Reader& r) { r.RequiredText("name"); }), "");
  // A required text must also not be empty.
  EXPECT_NE(Problem(R"({"name": ""})", [](const Reader& r) { r.RequiredText("name"); }), "");
  EXPECT_NE(Problem(R"({"rates": [1, -2]})",
                    [](const Reader& r) { r.RequiredNumbers("rates", kNotNegative); })
                .find("entry.rates[1]"),
            std::string::npos);
  EXPECT_NE(Problem(R"({"rates": 1})", [](const Reader& r) { r.RequiredList("rates"); }), "");
  // A misspelled optional field would otherwise be ignored and its default used without notice.
  EXPECT_EQ(Problem(R"({"volum": 1})", [](const Reader& r) { r.OnlyFields({"volume"}); }),
            "entry.volum: unknown field");
  // The constructor itself refuses JSON that is not an object, so the read methods can count on
  // one.
  EXPECT_THROW(Reader(Json::parse("[1]"), "entry"), FieldError);
  EXPECT_EQ(Describe("a.json", {"x.y", "is missing"}), "a.json: field 'x.y': is missing");
}

}  // namespace
}  // namespace engine::content
