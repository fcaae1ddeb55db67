/*
 * Table tests for the version rules. VersionNumber reads the leading number of a text as a double,
 * and IsNewerVersion compares two such numbers. IsForcedVersion looks for the current version
 * between slashes in a list, and DecideOfferStep picks the offer step from the versions, the
 * manual and forced flags and the check state.
 */
#include <gtest/gtest.h>

#include "update/check_outcome.h"
#include "update/version.h"

namespace lunavex {
namespace {

TEST(VersionTest, LeadingNumberOfTheText) {
  const struct {
    const char* text;
    double number;
  } cases[] = {
      {"10.0", 10.0}, {"10.01", 10.01}, {"9.5", 9.5}, {"10.10", 10.1}, {"10.5abc", 10.5},
      {"V10.5", 0.0}, {"", 0.0},        {"abc", 0.0}, {"11", 11.0},    {"12.", 12.0},
  };
  // '10.10' reads as 10.1 and 'V10.5' as 0 because only a leading number counts, and '12.' gives
  // 12.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(VersionNumber(QString::fromUtf8(c.text)), c.number) << c.text;
}

TEST(VersionTest, NewerOnlyWhenTheNumberIsAbove) {
  const struct {
    const char* latest;
    const char* current;
    bool newer;
  } cases[] = {
      {"10.0", "10.0", false},  {"10.01", "10.0", true},  {"9.5", "10.0", false},
      {"10.10", "10.1", false}, {"10.1", "10.10", false}, {"10.11", "10.1", true},
      {"V10.5", "10.0", false}, {"", "10.0", false},      {"11", "10.0", true},
  };
  // Both sides are compared as numbers, so '10.10' and '10.1' are equal and neither is newer,
  // while '10.11' is above 10.1.
  for (const auto& c : cases) {
    EXPECT_EQ(IsNewerVersion(QString::fromUtf8(c.latest), QString::fromUtf8(c.current)), c.newer)
        << c.latest << " vs " << c.current;
  }
}

TEST(VersionTest, ForcedOnlyWithSlashOnEachSide) {
  const struct {
    const char* list;
    bool forced;
  } cases[] = {
      {"/10.0/", true}, {"/9.0/10.0/", true}, {"/9.0//10.0//11/", true}, {"10.0", false}, {"/10.0", false},
      {"10.0/", false}, {"/10/", false},      {"/10.00/", false},        {"", false},     {"/110.0/", false},
  };
  // '/10.00/' and '/10/' fail though they are equal as numbers, and '/110.0/' fails though it
  // contains '10.0/', so the match is on the exact text between two slashes.
  for (const auto& c : cases) EXPECT_EQ(IsForcedVersion(QString::fromUtf8(c.list), "10.0"), c.forced) << c.list;
}

TEST(VersionTest, OfferStepByVersionsFlagsAndCheckState) {
  using S = UpdateCheckState;
  const struct {
    const char* latest;
    bool manual;
    bool forced;
    S state;
    OfferStep step;
  } cases[] = {
      {"10.0", true, false, S::Answered, OfferStep::TellUpToDate},
      {"10.0", false, false, S::Answered, OfferStep::Nothing},
      {"9.5", true, false, S::Answered, OfferStep::TellUpToDate},
      {"9.5", false, false, S::Answered, OfferStep::Nothing},
      {"", true, false, S::NotRun, OfferStep::TellUpToDate},
      {"", true, false, S::Unreachable, OfferStep::TellCheckFailed},
      {"", false, false, S::Unreachable, OfferStep::Nothing},
      {"10.01", false, false, S::Answered, OfferStep::Ask},
      {"10.01", true, false, S::Answered, OfferStep::Ask},
      {"10.01", false, true, S::Answered, OfferStep::HandOff},
      {"10.0", false, true, S::Answered, OfferStep::Nothing},
  };
  for (const auto& c : cases) {
    // A newer version is offered whether the check is manual or not, and handed off when it is
    // forced. An equal or older one is answered only on a manual check, even when forced. An
    // unreachable server is reported only on a manual check, and NotRun with a manual check counts
    // as up to date.
    EXPECT_EQ(DecideOfferStep(QString::fromUtf8(c.latest), "10.0", c.manual, c.forced, c.state), c.step)
        << c.latest << " manual " << c.manual << " forced " << c.forced << " state " << int(c.state);
  }
}

}  // namespace
}  // namespace lunavex
