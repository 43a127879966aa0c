/*
 * Checks a token bucket kept per address, with times passed in by hand so that waits come out as
 * exact numbers: Take gives 0 when granted, otherwise the seconds to wait.
 */
#include "platform/services/leaderboard/sign_up_limiter.h"

#include <gtest/gtest.h>

namespace engine::leaderboard {
namespace {

TEST(SignUpLimiter, ABurstThenAnEvenRateAndTheAddressListStaysBounded) {
  SignUpLimiter limiter(60, /*maxAddresses=*/2);  // one a second, a burst of 60
  for (int i = 0; i < 60; ++i) ASSERT_EQ(limiter.Take("a", 100.0), 0.0) << i;
  EXPECT_DOUBLE_EQ(limiter.Take("a", 100.0), 1.0);
  EXPECT_DOUBLE_EQ(limiter.Take("a", 100.5), 0.5) << "half refilled";
  // The two refusals before this cost nothing: one second after the burst, one whole token is
  // there.
  EXPECT_EQ(limiter.Take("a", 101.0), 0.0);
  EXPECT_EQ(limiter.Take("a", 50.0), 1.0) << "a clock that steps back refills nothing";

  EXPECT_EQ(limiter.Take("b", 101.0), 0.0);
  EXPECT_GT(limiter.Take("c", 101.0), 0.0) << "no room for a third address while both are in use";
  // Since 101.0 both older buckets have had 99 seconds to regain at most 60 tokens.
  EXPECT_EQ(limiter.Take("c", 200.0), 0.0) << "once a bucket is full again its address makes room";
  limiter.Forget(1000.0);
  for (int i = 0; i < 60; ++i) ASSERT_EQ(limiter.Take("a", 1000.0), 0.0) << "forgotten is as good as new";
}

}  // namespace
}  // namespace engine::leaderboard
