/*
 * Checks the conditions that gate an event and the component that reads them. InvokeEvent reads
 * the conditions in list order, stops at the first one that is not met, and fires Event only when
 * it reaches the end. An empty list therefore fires, while a null entry counts as not met and
 * blocks the event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/test_driver.h"
#include "toolkit/foundation/values/condition.h"
#include "toolkit/foundation/values/orvan_event_conditions.h"

namespace orvan {
namespace {

// A condition that records whether it was read.
class Probe final : public ICondition {
 public:
  explicit Probe(bool met) : met_(met) {}
  bool conditionMet() const override {
    ++reads;
    return met_;
  }
  // Mutable because conditionMet() is const but still has to count its reads.
  mutable int reads = 0;

 private:
  bool met_;
};

TEST(BoolConditionTest, FollowsItsSharedFlagAtOnce) {
  auto flag = std::make_shared<SharedBoolValuesSO>(false);
  BoolCondition wantsTrue(flag, true);
  BoolCondition wantsFalse(flag, false);
  EXPECT_FALSE(wantsTrue.conditionMet());
  EXPECT_TRUE(wantsFalse.conditionMet());
  flag->SetBoolValue(true);
  EXPECT_TRUE(wantsTrue.conditionMet());
  EXPECT_FALSE(wantsFalse.conditionMet());
  // Without a flag the condition is unmet even when false is the wanted value, so a missing flag
  // never passes as a match.
  EXPECT_FALSE(BoolCondition(nullptr, false).conditionMet());
}

TEST(OrvanEventConditionsTest, FiresOnlyWhenAllAreMetAndStopsAtTheFirstUnmet) {
  struct Case {
    const char* name;
    std::vector<bool> met;
    bool fires;
    std::vector<int> reads;  // expected reads of each condition
  };
  // For met, not met, met, one call reads the first two probes and never reaches the third, giving
  // 1, 1, 0.
  const std::vector<Case> cases = {
      {"no conditions", {}, true, {}},
      {"all met", {true, true}, true, {1, 1}},
      {"met, not met, met", {true, false, true}, false, {1, 1, 0}},
      {"first unmet", {false, true}, false, {1, 0}},
  };
  engine::TestDriver driver;
  for (const auto& c : cases) {
    auto* component = engine::GameObject::Create(c.name)->AddComponent<OrvanEventConditions>();
    std::vector<std::shared_ptr<Probe>> probes;
    for (bool met : c.met) {
      probes.push_back(std::make_shared<Probe>(met));
      component->conditions.push_back(probes.back());
    }
    int fired = 0;
    component->Event.Subscribe([&] { ++fired; });
    component->InvokeEvent();
    // The second call shows that no result is cached: conditions are read afresh, hence the
    // doubled counts below.
    component->InvokeEvent();
    EXPECT_EQ(fired, c.fires ? 2 : 0) << c.name;
    for (size_t i = 0; i < probes.size(); ++i) EXPECT_EQ(probes[i]->reads, 2 * c.reads[i]) << c.name << " #" << i;
  }
}

TEST(OrvanEventConditionsTest, MissingConditionIsNotMet) {
  engine::TestDriver driver;
  auto* component = engine::GameObject::Create("gap")->AddComponent<OrvanEventConditions>();
  component->conditions = {nullptr};
  bool fired = false;
  component->Event.Subscribe([&] { fired = true; });
  component->InvokeEvent();
  EXPECT_FALSE(fired);
}

}  // namespace
}  // namespace orvan
