/*
 * Checks the arithmetic of the mixer without an engine: the time is an argument, so a test chooses
 * its own clock. Mix returns the mean of the wishes' current values, or 1 when there are none, and
 * a menu wish that is holding also multiplies the ordinary ones. Mix changes state too, since it
 * moves a wish from fade-in to hold to fade-out and drops it at the end. The order of the calls
 * and their times therefore decides the result.
 */
#include "toolkit/foundation/time/time_scale_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace orvan {
namespace {

// One row of a timeline: at `now`, optionally act on the mixer, then mix and expect `scale`.
struct Frame {
  double now;
  float scale;
  std::function<void(TimeScaleMixer&, double)> action = nullptr;
};

// The frames must be in rising order of time, because each Mix carries the state left by the one
// before. The mixer comes from the caller, who can prepare it first and inspect it afterwards.
void RunTimeline(const char* name, const std::vector<Frame>& frames, TimeScaleMixer& mixer) {
  for (const auto& frame : frames) {
    if (frame.action) frame.action(mixer, frame.now);
    EXPECT_NEAR(mixer.Mix(frame.now), frame.scale, 1e-5f) << name << " at t = " << frame.now;
  }
}

// A span of 0 does not end the wish at once but holds it until a reset, while a fade of 0 does
// take effect at once.
TimeBehaviourConfig Wish(float target, float in, float back, float span) { return {target, in, back, span}; }

TEST(TimeScaleMixerTest, WorkedValuesOfTheMix) {
  struct Case {
    const char* name;
    std::function<void(TimeScaleMixer&)> setup;
    double now;
    float scale;
  };
  const std::vector<Case> cases = {
      {"no wishes", [](TimeScaleMixer&) {}, 0.0, 1.0f},
      {"one wish holding at 0.5", [](TimeScaleMixer& m) { m.AddTimeBehaviour(Wish(0.5f, 0, 0, 0), 0); }, 1.0, 0.5f},
      {"menu holding at 0 scales the others",
       [](TimeScaleMixer& m) {
         // The menu value 0 multiplies the other wish, so the mix is (0 + 0.5 x 0) / 2 = 0. A
         // plain mean would be 0.25.
         m.AddMenuTimeBehaviour(Wish(0.0f, 0, 0, 0), 0);
         m.AddTimeBehaviour(Wish(0.5f, 0, 0, 0), 0);
       },
       1.0, 0.0f},
      {"menu fading in does not scale the others",
       [](TimeScaleMixer& m) {
         // The menu value is 0.5 here and joins the mean only: (0.5 + 2) / 2 = 1.25. If it scaled
         // the other wish during its fade, the result would be (0.5 + 1) / 2 = 0.75.
         m.AddMenuTimeBehaviour(Wish(0.0f, 2, 0, 0), 0);  // halfway at t = 1
         m.AddTimeBehaviour(Wish(2.0f, 0, 0, 0), 0);
       },
       1.0, 1.25f},
      {"two ordinary wishes average", [](TimeScaleMixer& m) {
         m.AddTimeBehaviour(Wish(0.5f, 0, 0, 0), 0);
         m.AddTimeBehaviour(Wish(2.0f, 0, 0, 0), 0);
       }, 1.0, 1.25f},
  };
  for (const auto& c : cases) {
    TimeScaleMixer mixer;
    c.setup(mixer);
    // This is the first Mix for the case, one second after the wishes began. The halfway value
    // shows that a fade is worked out from its start time and not added up frame by frame.
    EXPECT_NEAR(mixer.Mix(c.now), c.scale, 1e-6f) << c.name;
  }
}

TEST(TimeScaleMixerTest, WishFadesInHoldsAndFadesOut) {
  TimeScaleMixer mixer;
  mixer.AddTimeBehaviour(Wish(0.5f, 1, 1, 3), 0.0);
  RunTimeline("AddTimeBehaviour(0.5, 1, 1, 3)",
              {{0.0, 1.0f}, {0.5, 0.75f}, {1.0, 0.5f}, {2.0, 0.5f}, {2.99, 0.5f},
               {3.0, 0.5f},  // the hold ends here; the fade-out starts from this frame's value
               {3.5, 0.75f}, {4.0, 1.0f}},
              mixer);
  EXPECT_TRUE(mixer.TimeBehaviours().empty());  // removed at t = 4
  // With the list empty the mix falls back to normal speed.
  EXPECT_FLOAT_EQ(mixer.Mix(4.5), 1.0f);
}

TEST(TimeScaleMixerTest, ShortTimeSpanIsRaisedToTheFadeIn) {
  TimeScaleMixer mixer;
  // The span of 0.2 would end the hold long before the fade-in reaches its target. Raised to 1, it
  // lets the fade run on through 0.5 down to 0.
  mixer.AddTimeBehaviour(Wish(0.0f, 1, 0, 0.2f), 0.0);
  RunTimeline("timeSpan 0.2, fade-in 1",
              {{0.5, 0.5f}, {1.0, 0.0f},  // target reached
               {1.1, 0.0f},               // fade-out begins in this frame
               {1.2, 1.0f}},              // fade-back of 0 ends in the next frame
              mixer);
  EXPECT_TRUE(mixer.TimeBehaviours().empty());
}

TEST(TimeScaleMixerTest, ZeroSpanHoldsUntilReset) {
  TimeScaleMixer mixer;
  const std::string id = mixer.AddTimeBehaviour(Wish(0.25f, 0, 0, 0), 0.0);
  RunTimeline("manual reset", {{0.0, 0.25f}, {100.0, 0.25f}}, mixer);
  // An unknown id is ignored and leaves the other wishes as they are.
  mixer.ResetTime("no such wish", 100.0);
  EXPECT_FLOAT_EQ(mixer.Mix(100.5), 0.25f);
  mixer.ResetTime(id, 101.0);
  // With a fade-back of 0, the Mix at the time of the reset already ends the wish and removes it.
  EXPECT_FLOAT_EQ(mixer.Mix(101.0), 1.0f);
  EXPECT_TRUE(mixer.TimeBehaviours().empty());
}

TEST(TimeScaleMixerTest, ResetAllFadesEveryWishFromItsCurrentValue) {
  TimeScaleMixer mixer;
  mixer.AddTimeBehaviour(Wish(0.0f, 0, 2, 0), 0.0);
  mixer.AddMenuTimeBehaviour(Wish(0.5f, 0, 2, 0), 0.0);
  EXPECT_FLOAT_EQ(mixer.Mix(0.0), 0.25f);  // (0.5 + 0.5 x 0) / 2
  // From here the ordinary wish climbs from 0 and the menu wish from 0.5, both reaching 1 after 2
  // s. At t = 2 they stand at 0.5 and 0.75.
  mixer.ResetAll(1.0);
  // Menu fading out (no longer holding, so it scales nothing): (0.75 + 0.5) / 2 at halfway.
  EXPECT_FLOAT_EQ(mixer.Mix(2.0), (0.75f + 0.5f) / 2.0f);
  EXPECT_FLOAT_EQ(mixer.Mix(3.0), 1.0f);  // both end; the menu still counts in its last frame
  EXPECT_FALSE(mixer.MenuTimeIsActive());
  EXPECT_TRUE(mixer.TimeBehaviours().empty());
}

TEST(TimeScaleMixerTest, SecondMenuWishReplacesTheFirstAtOnce) {
  TimeScaleMixer mixer;
  const std::string first = mixer.AddMenuTimeBehaviour(Wish(0.0f, 0, 5, 0), 0.0);
  EXPECT_FLOAT_EQ(mixer.Mix(0.0), 0.0f);
  // The new wish fades in from 1, not from the 0 that the old one had reached, and the old one's
  // fade-back of 5 s is skipped.
  const std::string second = mixer.AddMenuTimeBehaviour(Wish(0.5f, 1, 0, 0), 1.0);
  EXPECT_NE(first, second);
  RunTimeline("replaced menu", {{1.0, 1.0f}, {1.5, 0.75f}, {2.0, 0.5f}}, mixer);
  mixer.ResetTime(first, 2.0);  // the dropped wish is gone: nothing happens
  EXPECT_FLOAT_EQ(mixer.Mix(3.0), 0.5f);
}

TEST(TimeScaleMixerTest, ResetOfAnEndedMenuWishDoesNothing) {
  TimeScaleMixer mixer;
  const std::string menu = mixer.AddMenuTimeBehaviour(Wish(0.5f, 0, 0, 1), 0.0);
  // The hold ends in the frame at 1.0, which still shows 0.5; the fade-back of 0 then finishes in
  // the next frame.
  RunTimeline("short menu wish", {{0.0, 0.5f}, {1.0, 0.5f}, {1.1, 1.0f}}, mixer);
  EXPECT_FALSE(mixer.MenuTimeIsActive());
  mixer.AddTimeBehaviour(Wish(0.5f, 0, 0, 0), 2.0);
  // The old menu id must not touch the ordinary wish added since, which goes on holding at 0.5.
  mixer.ResetTime(menu, 2.0);
  EXPECT_FLOAT_EQ(mixer.Mix(2.5), 0.5f);
}

TEST(TimeScaleMixerTest, ResetRestartsAFadeOutFromTheCurrentValue) {
  TimeScaleMixer mixer;
  const std::string id = mixer.AddTimeBehaviour(Wish(0.0f, 0, 2, 0), 0.0);
  // Lets the wish arrive at 0 first, since a reset fades from the value reached so far.
  mixer.Mix(0.0);
  mixer.ResetTime(id, 1.0);
  EXPECT_FLOAT_EQ(mixer.Mix(2.0), 0.5f);
  // The second reset starts a full 2 s fade from 0.5, so one second later the value is 0.5 + 0.5 /
  // 2 = 0.75. The first fade, left alone, would have reached 1 by then.
  mixer.ResetTime(id, 2.0);  // again, from 0.5
  EXPECT_FLOAT_EQ(mixer.Mix(3.0), 0.75f);
}

TEST(TimeScaleMixerTest, NegativeAndNaNMultipliersCountAsAPause) {
  for (float bad : {-2.0f, std::nanf("")}) {
    TimeScaleMixer mixer;
    mixer.AddTimeBehaviour(Wish(bad, 0, 0, 0), 0.0);
    EXPECT_FLOAT_EQ(mixer.Mix(0.0), 0.0f) << bad;
    // The stored multiplier is corrected as well as the mix. A comparison with NaN is false, so
    // this check would also fail if NaN had been kept.
    EXPECT_GE(mixer.TimeBehaviours().front().targetMultiplier, 0.0f);
  }
}

TEST(TimeScaleMixerTest, NegativeDurationsCompleteAtOnce) {
  TimeScaleMixer mixer;
  mixer.AddTimeBehaviour(Wish(0.5f, -1, -1, 0), 0.0);
  // Time has not moved since the wish was added, yet the target is there: a negative fade-in acts
  // like one of 0.
  EXPECT_FLOAT_EQ(mixer.Mix(0.0), 0.5f);
}

}  // namespace
}  // namespace orvan
