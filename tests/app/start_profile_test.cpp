// The start-up profile: the option is understood and listed, and the report shows each phase
// in order with time set aside on a line of its own.
#include "app/start_profile.h"

#include <gtest/gtest.h>

#include "app/options.h"

namespace {

TEST(StartProfile, TheOptionIsUnderstoodAndListed) {
  EXPECT_FALSE(app::ParseOptions({}).options.profileStart);
  const auto r = app::ParseOptions({"--headless", "--profile-start"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.profileStart);
  EXPECT_NE(app::UsageText().find("--profile-start"), std::string::npos);
}

TEST(StartProfile, PhasesAreReportedInOrderWithTimeSetAside) {
  app::start_profile::Mark("before enabling");  // ignored
  app::start_profile::Enable();
  app::start_profile::Mark("fonts");
  app::start_profile::SetAside("PNG write", 0.25);
  app::start_profile::Mark("first frame");
  const std::string report = app::start_profile::Report();
  EXPECT_EQ(report.find("before enabling"), std::string::npos);
  const size_t fonts = report.find("fonts"), frame = report.find("first frame");
  const size_t png = report.find("PNG write"), total = report.find("total since main");
  ASSERT_NE(fonts, std::string::npos);
  ASSERT_NE(frame, std::string::npos);
  ASSERT_NE(png, std::string::npos);
  ASSERT_NE(total, std::string::npos);
  EXPECT_LT(fonts, frame);
  EXPECT_LT(frame, png);
  EXPECT_LT(png, total);
  EXPECT_NE(report.find("250.00 ms"), std::string::npos) << report;
}

}  // namespace
