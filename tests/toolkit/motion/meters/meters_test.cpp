/*
 * Checks meters whose level adds up a base level, points and an external influence, and whose
 * display shows it as two fills and a text. The meter is built inactive so that a test can set
 * fields before waking it. Points and text change inside the call, while the level and the fills
 * are brought up to date by stepping frames. A fill timer, a distance falloff and the lookup of
 * meters by type are checked as well.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/test_driver.h"
#include "platform/ui/rect_transform.h"
#include "toolkit/motion/meters/meter_behaviours.h"

namespace orvan {
namespace {

// A meter whose external part the test sets.
class TestMeter : public MeterBase {
 public:
  // Added to the level on top of base and points: with base 1 and no points, 14 gives level 15
  // when clamping is off.
  float external = 0.0f;
  float GetExternalInfluence() const override { return external; }
};

// Counts plays instead of reaching the audio service.
class CountingSound : public OrvanAudioBehaviour {
 public:
  int plays = 0;
  void PlayAudio() override { ++plays; }
  AudioType audioType() const override { return AudioType::SFX; }

 protected:
  void PlayOnChannel(AudioType) override {}
};

template <class Meter = TestMeter>
struct MeterRig {
  engine::TestDriver driver;
  engine::GameObject* object = engine::GameObject::Create("meter");
  MeterUISprite* display = nullptr;
  Meter* meter = nullptr;
  engine::ui::Text* text = nullptr;
  engine::Transform* fill = nullptr;
  engine::Transform* preFill = nullptr;

  MeterRig() {
    // Everything is wired while the object is inactive, so the meter first wakes with its display,
    // fills and text connected and with whatever fields the test has changed.
    object->SetActive(false);
    display = object->AddComponent<MeterUISprite>();
    fill = &engine::GameObject::Create("fill", &object->transform())->transform();
    preFill = &engine::GameObject::Create("preFill", &object->transform())->transform();
    display->fill = fill;
    display->preFill = preFill;
    text = engine::GameObject::Create<engine::ui::RectTransform>("value")->AddComponent<engine::ui::Text>();
    display->calculationValue = text;
    meter = object->AddComponent<Meter>();
    meter->meterUI = display;
  }
  void Wake() {
    object->SetActive(true);
    driver.Step(0.02f);
  }
  float top() const { return fill->localScale().x; }
  float bottom() const { return preFill->localScale().x; }
};

TEST(MeterBaseTest, PointsStopAtTheEndsAndTheTextShowsWhatWasAdded) {
  MeterRig<> rig;
  rig.Wake();
  EXPECT_FLOAT_EQ(rig.meter->currentLevel, 1.0f);
  rig.meter->IncreasePoints(20.0f);
  // Level 1 leaves room for 9 below the maximum of 10, so 20 is cut to 9 and the text reports the
  // 9.
  EXPECT_FLOAT_EQ(rig.meter->pointsLevel, 9.0f);
  EXPECT_EQ(rig.text->text(), "+9.00");
  rig.driver.Step(0.02f);
  EXPECT_FLOAT_EQ(rig.meter->currentLevel, 10.0f);
  rig.meter->DecreasePoints(-20.0f);
  EXPECT_FLOAT_EQ(rig.meter->pointsLevel, 0.0f);
  EXPECT_EQ(rig.text->text(), "-9.00");
}

// Points given before the meter's first frame are measured from its real level (the base
// level of 1), not from the level it has not computed yet.
TEST(MeterBaseTest, PointsBeforeTheFirstFrameStopAtTheMaximum) {
  MeterRig<> rig;
  rig.object->SetActive(true);
  rig.meter->IncreasePoints(20.0f);
  EXPECT_FLOAT_EQ(rig.meter->pointsLevel, 9.0f);
  EXPECT_EQ(rig.text->text(), "+9.00");
  rig.driver.Step(0.02f);
  EXPECT_FLOAT_EQ(rig.meter->currentLevel, 10.0f);
}

TEST(MeterBaseTest, TwoIncreasesInOneFrameNeverOverrunTheMaximum) {
  MeterRig<> rig;
  rig.Wake();
  rig.meter->IncreasePoints(7.0f);  // level 8
  // No frame runs between these calls, so the room must count points already given: 10 - 8 = 2,
  // then 10 - 10 = 0.
  rig.meter->IncreasePoints(5.0f);  // room for 2
  rig.meter->IncreasePoints(5.0f);  // no room left
  EXPECT_FLOAT_EQ(rig.meter->pointsLevel, 9.0f);
  rig.meter->DecreasePoints(-1.0f);
  rig.driver.Step(0.02f);
  EXPECT_FLOAT_EQ(rig.meter->currentLevel, 9.0f);  // one down from the top, not from an overrun
}

TEST(MeterBaseTest, AnIncreaseAboveTheMaximumNeverTakesPointsAway) {
  MeterRig<> rig;
  rig.meter->clampToMax = false;  // the level may reach 20
  rig.meter->external = 14.0f;
  rig.Wake();
  EXPECT_FLOAT_EQ(rig.meter->currentLevel, 15.0f);
  // The room is 10 - 15 = -5 here. Adding that as it stands would take 5 points away, so it has to
  // count as no room.
  rig.meter->IncreasePoints(1.0f);
  EXPECT_FLOAT_EQ(rig.meter->pointsLevel, 0.0f);
}

TEST(MeterBaseTest, ARiseWithinOneSampleHoldsTheTopFillThenBothMeet) {
  MeterRig<> rig;
  rig.Wake();
  rig.driver.StepFrames(3, 0.02f);
  // The level goes from 1 to 5.5 on a scale of 1 to 10, and 4.5 / 9 = 0.5. The 0.06 s stepped next
  // is enough for a sample to notice it.
  rig.meter->external = 4.5f;  // s from 0 to 0.5 within one sample
  rig.driver.StepFrames(3, 0.02f);
  EXPECT_TRUE(rig.display->setDelay);
  EXPECT_TRUE(rig.display->increasingNumber);
  const float heldTop = rig.top();
  rig.driver.StepFrames(40, 0.02f);  // 0.8 s: still held
  EXPECT_FLOAT_EQ(rig.top(), heldTop);
  EXPECT_NEAR(rig.bottom(), 0.5f, 0.01f);
  // By the end of these steps about 2.9 s have passed since the rise, so the top fill is released
  // and has had time to catch up with the bottom one.
  rig.driver.StepFrames(100, 0.02f);  // past the 2 s hold
  EXPECT_FALSE(rig.display->setDelay);
  EXPECT_NEAR(rig.top(), 0.5f, 0.01f);
  EXPECT_NEAR(rig.bottom(), 0.5f, 0.01f);
}

TEST(MeterBaseTest, ASmallRisePerSampleMovesBothFillsWithoutAReaction) {
  MeterRig<> rig;
  rig.Wake();
  for (int sample = 0; sample < 10; ++sample) {
    rig.meter->external += 0.01f * 9.0f / 9.0f;  // 0.01 of level per sample, under the 0.02 trigger
    rig.driver.StepFrames(3, 0.02f);
    EXPECT_FALSE(rig.display->setDelay);
  }
  // Ten samples add 0.1 of level, about 0.011 of the full scale, so the fills are only asked to
  // have moved.
  EXPECT_GT(rig.top(), 0.0f);
  EXPECT_GT(rig.bottom(), 0.0f);
}

TEST(MeterBaseTest, ReactionSoundPlaysOnlyForASampledChange) {
  MeterRig<> rig;
  rig.meter->minLevel = 0.0f;  // a zero change would normalise to 0, meeting the 0 threshold
  auto* sound = rig.object->AddComponent<CountingSound>();
  rig.meter->reactionSFX = sound;
  rig.meter->timeToWaitForSFX = 0.1f;
  rig.Wake();
  rig.driver.StepFrames(30, 0.02f);
  EXPECT_EQ(sound->plays, 0);  // starting at its level is no change
  rig.meter->external = 5.0f;
  rig.driver.StepFrames(3, 0.02f);
  EXPECT_EQ(sound->plays, 1);
  rig.meter->external = 6.0f;
  rig.driver.StepFrames(3, 0.02f);
  EXPECT_EQ(sound->plays, 1);  // waiting out timeToWaitForSFX
}

TEST(MeterUIBaseTest, ValueTextsIgnoreTinyChanges) {
  MeterRig<> rig;
  rig.Wake();
  rig.text->SetText("old");
  rig.display->ShowTextIncrease(0.05f);
  EXPECT_EQ(rig.text->text(), "old");
  rig.display->ShowTextDecrease(0.05f);
  // The two calls differ for a tiny change: an increase leaves the old text, a decrease clears it.
  EXPECT_EQ(rig.text->text(), "");
  rig.display->ShowTextDecrease(1.5f);
  EXPECT_EQ(rig.text->text(), "-1.50");
  rig.display->ShowTextDecrease(-1.5f);
  EXPECT_EQ(rig.text->text(), "-1.50");
}

TEST(BasicFillTimerTest, FillsOverItsDurationForwardAndBack) {
  for (bool reverse : {false, true}) {
    SCOPED_TRACE(reverse);
    MeterRig<BasicFillTimer> rig;
    rig.meter->baseLevel = rig.meter->minLevel = 0.0f;
    rig.meter->maxLevel = 1.0f;
    rig.meter->reverseDirection = reverse;
    int completions = 0;
    rig.meter->onTimerComplete.Subscribe([&] { ++completions; });
    rig.Wake();
    rig.meter->StartTimer(2.0f);
    EXPECT_FLOAT_EQ(rig.meter->fillValue, reverse ? 1.0f : 0.0f);
    int frames = 0;
    // The cap of 200 frames ends the loop if the timer never completes, so the test fails instead
    // of hanging.
    while (completions == 0 && frames < 200) {
      rig.driver.Step(0.02f);
      ++frames;
    }
    EXPECT_EQ(completions, 1);
    // 2 s fill the timer; the end is seen at the start of the next step (float sums may take
    // one more).
    EXPECT_GE(frames, 101);
    EXPECT_LE(frames, 102);
    EXPECT_FALSE(rig.meter->updateTimer);
  }
}

TEST(MeterDistanceBehaviourTest, InfluenceFallsWithDistanceAndNeverDividesByZero) {
  MeterDistanceBehaviour behaviour;
  behaviour.influenceRange = 5.0f;
  behaviour.influenceAmount = 10.0f;
  EXPECT_FLOAT_EQ(behaviour.InfluenceAt(1.0f), 10.0f);
  // Influence is full at distance 1 and falls in a line to 0 at the range: (5 - 3) / (5 - 1) * 10
  // = 5.
  EXPECT_FLOAT_EQ(behaviour.InfluenceAt(3.0f), 5.0f);
  EXPECT_FLOAT_EQ(behaviour.InfluenceAt(5.0f), 0.0f);
  EXPECT_FLOAT_EQ(behaviour.InfluenceAt(7.0f), 0.0f);
  // A range of 1 leaves no stretch between full and none, so range minus 1 would be a zero
  // divisor.
  behaviour.influenceRange = 1.0f;
  EXPECT_FLOAT_EQ(behaviour.InfluenceAt(0.5f), 10.0f);
  EXPECT_FALSE(std::isnan(behaviour.InfluenceAt(1.0f)));
}

TEST(MeterControlTest, AddressesMetersByTypeAndRefusesDuplicates) {
  MeterRig<> rig;
  rig.meter->meterType = MeterType::Meter3;
  rig.Wake();
  MeterControl::IncreasePointsValue(MeterType::Meter3, 1.0f);  // no control yet: nothing
  EXPECT_FLOAT_EQ(rig.meter->pointsLevel, 0.0f);
  engine::GameObject* controlObject = engine::GameObject::Create("control");
  controlObject->SetActive(false);
  auto* control = controlObject->AddComponent<MeterControl>();
  control->meters.push_back(rig.meter);
  controlObject->SetActive(true);
  MeterControl::IncreasePointsValue(MeterType::Meter3, 2.0f);
  MeterControl::IncreasePointsValue(MeterType::Meter5, 2.0f);
  // Just the Meter3 call lands; no meter of type Meter5 is registered, so that call changes
  // nothing.
  EXPECT_FLOAT_EQ(rig.meter->pointsLevel, 2.0f);

  auto* point = engine::GameObject::Create("point")->AddComponent<PointUpdateMeter>();
  point->meterType = MeterType::Meter3;
  point->pointDecrease = -1.0f;
  point->Decrease();
  // The point object is given a type and no pointer to the meter, so the change goes through the
  // control: 2 - 1 = 1.
  EXPECT_FLOAT_EQ(rig.meter->pointsLevel, 1.0f);

  engine::GameObject* second = engine::GameObject::Create("second");
  second->SetActive(false);
  auto* twice = second->AddComponent<MeterControl>();
  twice->meters = {rig.meter, rig.meter};
  // The list is checked on waking, so the exception leaves through SetActive rather than through
  // the assignment.
  EXPECT_THROW(second->SetActive(true), std::invalid_argument);
}

}  // namespace
}  // namespace orvan
