// A bug that reaches an event's boundary: it ends the program in the builds that check
// the program, and the release tells of it once and abandons the event. A failure of
// the program's own type ends the event alone, in both.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bugs.h"
#include "platform/controls.h"
#include "platform/failure.h"

namespace tz::testing {
namespace {

TEST(BugsDeathTest, ABugEndsTheProgramWithItsMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(RunEvent("Txt_Year", "Change", [] { throw std::out_of_range("index 42 of 42"); }),
               "a bug ended Txt_Year_Change: index 42 of 42");
  EXPECT_DEATH(RunEvent("Cmd_Ca", "Click", [] { throw 7; }),
               "a bug ended Cmd_Ca_Click: an exception of no standard type");
}

class ReleaseBugsTest : public ::testing::Test {
 protected:
  ReleaseBugsTest() { SetBugEnd(BugEnd::kReport); }
  ~ReleaseBugsTest() override { SetBugEnd(BugEnd::kEndProgram); }
};

TEST_F(ReleaseBugsTest, ABugIsReportedOnceWithItsEventAndTheEventAbandoned) {
  std::vector<std::string> steps;
  ::testing::internal::CaptureStderr();
  RunEvent("Cmd_Ca", "Click", [&] {
    steps.push_back("click");
    RunEvent("Txt_Year", "Change", [&] {
      steps.push_back("change");
      throw std::logic_error("no such day");
    });
    steps.push_back("click goes on");
  });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "tezuca: a bug ended Txt_Year_Change: no such day\n");
  EXPECT_EQ(steps, (std::vector<std::string>{"click", "change", "click goes on"}));
}

TEST_F(ReleaseBugsTest, AFailureEndsItsEventWithoutAWord) {
  for (BugEnd end : {BugEnd::kReport, BugEnd::kEndProgram}) {
    SetBugEnd(end);
    ::testing::internal::CaptureStderr();
    RunEvent("Vsc_Month", "Change", [] { throw Failure("not a date"); });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  }
}

}  // namespace
}  // namespace tz::testing
