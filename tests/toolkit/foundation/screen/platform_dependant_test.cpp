#include "toolkit/foundation/screen/platform_dependant.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/test_driver.h"

namespace orvan {
namespace {

class FixedAnswer final : public ICustomPlatformDependence {
 public:
  explicit FixedAnswer(bool answer) : answer_(answer) {}
  bool CorrectPlatform() override { return answer_; }

 private:
  bool answer_;
};

class Extra : public engine::Component {};

enum class Custom { None, Yes, No, Missing };

struct Setup {
  bool activeOnAndroid;
  Custom custom;
};

// Adds a T to an inactive object, configures it, then activates the object so it wakes.
template <class T>
T* Wake(engine::GameObject* object, Setup setup, bool startActive = true) {
  object->SetActive(false);
  T* component = object->template AddComponent<T>();
  component->activeOnAndroid = setup.activeOnAndroid;
  component->activeOnWindows = !setup.activeOnAndroid;  // desktop flags are not the ones read
  component->includesCustomPlatform = setup.custom != Custom::None;
  if (setup.custom == Custom::Yes) component->customPlatformDependence = std::make_shared<FixedAnswer>(true);
  if (setup.custom == Custom::No) component->customPlatformDependence = std::make_shared<FixedAnswer>(false);
  if (startActive) object->SetActive(true);
  return component;
}

struct Case {
  const char* name;
  Setup setup;
  bool correct;  // the platform verdict
};
const std::vector<Case> kCases = {
    {"phone flag on", {true, Custom::None}, true},
    {"phone flag off", {false, Custom::None}, false},
    {"custom check agrees", {true, Custom::Yes}, true},
    {"custom check vetoes", {true, Custom::No}, false},
    {"custom check cannot grant", {false, Custom::Yes}, false},
};

TEST(PlatformDependantTest, ActivationKeepsOrDeactivatesItsObject) {
  engine::TestDriver driver;
  for (const auto& c : kCases) {
    engine::GameObject* object = engine::GameObject::Create(c.name);
    engine::Ref<PlatformDependantActivation> component(Wake<PlatformDependantActivation>(object, c.setup));
    driver.Step();
    EXPECT_EQ(object->activeSelf(), c.correct) << c.name;
    EXPECT_EQ(static_cast<bool>(component), c.correct) << c.name;  // removes itself on the wrong platform
  }
}

TEST(PlatformDependantTest, DestructionRemovesItsObjectOnTheWrongPlatform) {
  engine::TestDriver driver;
  for (const auto& c : kCases) {
    engine::Ref<engine::GameObject> object(engine::GameObject::Create(c.name));
    Wake<PlatformDependantDestruction>(object.Get(), c.setup);
    driver.Step();
    EXPECT_EQ(static_cast<bool>(object), c.correct) << c.name;
  }
}

TEST(PlatformDependantTest, ComponentRemovalTakesTheReferencedComponentAndItself) {
  engine::TestDriver driver;
  for (const auto& c : kCases) {
    engine::GameObject* object = engine::GameObject::Create(c.name);
    engine::Ref<Extra> extra(object->AddComponent<Extra>());
    auto* component = Wake<PlatformDependantComponent>(object, c.setup, false);
    component->component = extra.Get();
    engine::Ref<PlatformDependantComponent> self(component);
    object->SetActive(true);
    driver.Step();
    EXPECT_EQ(static_cast<bool>(extra), c.correct) << c.name;
    EXPECT_EQ(static_cast<bool>(self), c.correct) << c.name;
    EXPECT_TRUE(object->IsAlive()) << c.name;
  }
}

TEST(PlatformDependantTest, MissingCustomCheckIsReportedAndChangesNothing) {
  engine::TestDriver driver;
  engine::CaptureSink log;
  engine::Ref<engine::GameObject> object(engine::GameObject::Create("misconfigured"));
  Wake<PlatformDependantDestruction>(object.Get(), {false, Custom::Missing});
  driver.Step();
  EXPECT_TRUE(object);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(PlatformDependantTest, NoBuildIsAWebBuild) {
  EXPECT_FALSE(WebGLMobileChecker::IsWebGLMobile());
  EXPECT_FALSE(WebGLMobileChecker::IsMobileUserAgent());
}

}  // namespace
}  // namespace orvan
