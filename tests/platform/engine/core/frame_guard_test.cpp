// An exception from a component, a routine, a delayed call, a frame hook or posted work does not
// leave the frame: it is logged as an unhandled error naming its object, and the rest of the frame
// and the next frames run.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/base/log.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/frame_guard.h"
#include "platform/engine/routine.h"
#include "platform/engine/test_driver.h"

using namespace engine;

namespace guardtest {

// The where field starts empty, so the component behaves until a case sets it; from then on it
// throws in every frame.
struct Thrower : Component {
  std::string where;
  void Update() override {
    if (where == "update") throw std::runtime_error("update broke");
  }
  void LateUpdate() override {
    if (where == "late") throw std::runtime_error("late update broke");
  }
};

struct Counter : Component {
  int updates = 0, lateUpdates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
};

Routine Throws() {
  // Waits a frame first, so the throw comes when the routine is resumed and not inside
  // StartRoutine().
  co_await NextFrame();
  throw std::runtime_error("routine broke");
}

}  // namespace guardtest

using guardtest::Thrower;
using guardtest::Counter;
using guardtest::Throws;

TEST(FrameGuard, AnExceptionIsLoggedWithItsSourceAndTheFrameGoesOn) {
  struct Case {
    const char* name;
    std::function<void(Thrower&)> provoke;
    std::string logged;  // a fragment of the logged line
  };
  // Each fragment names the source, with the object and its type where there is one, then the
  // message. The posted work throws an int, which has no what(), so it is logged as an unknown
  // exception.
  const std::vector<Case> cases = {
      {"update", [](Thrower& t) { t.where = "update"; }, "'Broken' (guardtest::Thrower): update broke"},
      {"late update", [](Thrower& t) { t.where = "late"; }, "'Broken' (guardtest::Thrower): late update broke"},
      {"routine", [](Thrower& t) { t.StartRoutine(Throws()); }, "a routine of 'Broken' (guardtest::Thrower): routine broke"},
      {"delayed call", [](Thrower& t) { t.Invoke("Later", 0.0f, [] { throw std::runtime_error("call broke"); }); },
       "delayed call 'Later' of 'Broken' (guardtest::Thrower): call broke"},
      {"frame hook",
       [](Thrower& t) { t.world().AddFrameHook(FramePhase::Update, 0, [] { throw std::logic_error("hook broke"); }); },
       "a frame hook: hook broke"},
      {"posted work", [](Thrower&) { CurrentDispatcher()->Post([] { throw 7; }); },
       "work posted to the main thread: unknown exception"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new driver for each case, since a hook or a set flag would go on throwing.
    TestDriver driver;
    CaptureSink logs;
    auto* thrower = GameObject::Create("Broken")->AddComponent<Thrower>();
    // Created after the thrower, so its updates come later in the pass and would be missed if the
    // exception cut the pass short.
    auto* counter = GameObject::Create("After")->AddComponent<Counter>();
    driver.Step();
    c.provoke(*thrower);
    EXPECT_NO_THROW(driver.StepFrames(3));
    // One step before the provocation and three after it: 1 + 3 = 4.
    EXPECT_EQ(counter->updates, 4) << "the components after it update every frame";
    EXPECT_EQ(counter->lateUpdates, 4);
    // One match is enough, as a case may log the same error in several frames.
    bool found = false;
    for (const std::string& text : logs.Texts(LogLevel::Error))
      found |= text.starts_with(kUnhandledErrorPrefix) && text.find(c.logged) != std::string::npos;
    EXPECT_TRUE(found) << "logged: " << (logs.Entries().empty() ? "" : logs.Entries().back().text);
  }
}
