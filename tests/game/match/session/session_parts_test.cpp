#include <gtest/gtest.h>

#include "game/match/session/pool_object_provider.h"
#include "game/match/session/room_name.h"
#include "game/match/session/runner_callbacks.h"
#include "platform/engine/test_driver.h"
#include "platform/net/client/network_object.h"
#include "platform/net/client/network_runner.h"
#include "platform/net/client/network_settings.h"
#include "platform/net/wire/messages.h"

using namespace engine;
using namespace engine::net;

// Two players who type the same name in any letter case, or with stray spaces, meet; names
// from outside stay within the service's limit and never split a character.
TEST(RoomName, IsLowerCasedByUnicodeTrimmedAndCapped) {
  struct Case {
    std::string typed, expected;
  };
  const std::string e = "\xC3\xA9";  // é
  std::string longName;
  for (int i = 0; i < 40; ++i) longName += "\xC3\x89";  // É, two bytes each
  std::string capped;
  for (int i = 0; i < 32; ++i) capped += e;
  for (const Case& k : std::vector<Case>{
           {"MyRoom", "myroom"},
           {"  MYROOM \t", "myroom"},
           {"\xC3\x89T\xC3\x89", e + "t" + e},                                    // ÉTÉ
           {"\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1"},  // ΣΟΦΙΑ
           {"\xD0\x98\xD0\x93\xD0\xA0\xD0\x90", "\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0"},  // ИГРА
           {"Room\x01\x7F Two", "room two"},
           {"<B>Bold</B>", "<b>bold</b>"},
           {longName, capped},
           {"   ", ""},
       }) {
    SCOPED_TRACE(k.typed);
    const std::string name = zorp::NormaliseRoomName(k.typed);
    EXPECT_EQ(name, k.expected);
    EXPECT_LE(name.size(), kMaxSessionNameBytes);
  }
}

// The lobby list: open sessions with room, in the service's order, at most 25.
TEST(RunnerCallbacks, TheSessionListKeepsOpenRoomsWithSpaceUpTo25) {
  std::vector<SessionInfo> sessions;
  for (int i = 0; i < 30; ++i) {
    SessionInfo open;
    open.name = "room" + std::to_string(i);
    open.playerCount = 1;
    open.maxPlayers = 2;
    sessions.push_back(open);
    if (i % 5 == 0) {
      SessionInfo full = open;
      full.name += "-full";
      full.playerCount = 2;
      SessionInfo closed = open;
      closed.name += "-closed";
      closed.isOpen = false;
      sessions.push_back(full);
      sessions.push_back(closed);
    }
  }
  const std::vector<SessionInfo> kept = zorp::RunnerCallbacks::Joinable(sessions);
  ASSERT_EQ(kept.size(), 25u);
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].name, "room" + std::to_string(i));
}

// Without a match controller in the loaded scenes no player object is spawned.
TEST(RunnerCallbacks, NoMatchControllerMeansNoPlayerObject) {
  TestDriver driver;
  CaptureSink logs;
  GameObject* object = GameObject::Create("Runner");
  auto* callbacks = object->AddComponent<zorp::RunnerCallbacks>();
  auto* runner = object->AddComponent<NetworkRunner>();
  callbacks->SpawnPlayerFor(PlayerRef{1}, *runner);
  const auto warnings = logs.Texts(LogLevel::Warning);
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "GameplayManager not found. Aborting spawn."), warnings.end());
  EXPECT_EQ(runner->GetPlayerObject(PlayerRef{1}), nullptr);
}

namespace {

struct ProviderFixture {
  TestDriver driver;
  NetworkRunner* runner = nullptr;
  zorp::PoolObjectProvider* provider = nullptr;
  uint32_t id = 0;

  ProviderFixture() {
    GameObject* object = GameObject::Create("Runner");
    provider = object->AddComponent<zorp::PoolObjectProvider>();
    runner = object->AddComponent<NetworkRunner>();
    id = NetworkSettings::Current().templates.Register(
        Template{"Crate", [](GameObject& root) { root.AddComponent<NetworkObject>(); }});
  }
  GameObject* Acquire() {
    GameObject* instance = nullptr;
    EXPECT_EQ(provider->AcquireTemplateInstance(*runner, AcquireContext{id, true, false}, instance), AcquireResult::Success);
    return instance;
  }
  void Release(GameObject* instance) {
    provider->ReleaseInstance(*runner, ReleaseContext{instance->GetComponent<NetworkObject>(), id, false});
  }
};

}  // namespace

// A released copy is parked and handed out again before any new copy is made.
TEST(PoolObjectProvider, AParkedInstanceIsHandedOutBeforeANewCopy) {
  ProviderFixture f;
  GameObject* first = f.Acquire();
  GameObject* second = f.Acquire();
  EXPECT_EQ(NetworkSettings::Current().templates.InstanceCount(f.id), 2);
  f.Release(first);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(NetworkSettings::Current().templates.InstanceCount(f.id), 1);
  f.Release(second);
  EXPECT_EQ(f.provider->ParkedCount(f.id), 2u);
  EXPECT_EQ(f.Acquire(), first);  // oldest first
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(f.Acquire(), second);
  EXPECT_NE(f.Acquire(), second);
}

// With a cap of 2 the third released copy of a template is destroyed instead of parked; an
// unknown template answers Failed.
TEST(PoolObjectProvider, TheCapDestroysSurplusCopiesAndUnknownTemplatesFail) {
  ProviderFixture f;
  f.provider->SetMaxPoolCount(2);
  std::vector<Ref<GameObject>> copies;
  for (int i = 0; i < 3; ++i) copies.emplace_back(f.Acquire());
  for (auto& copy : copies) f.Release(copy.Get());
  f.driver.Step();
  EXPECT_EQ(f.provider->ParkedCount(f.id), 2u);
  EXPECT_FALSE(copies[2]);
  GameObject* none = nullptr;
  CaptureSink logs;
  EXPECT_EQ(f.provider->AcquireTemplateInstance(*f.runner, AcquireContext{f.id + 1, true, false}, none), AcquireResult::Failed);
  EXPECT_EQ(none, nullptr);
}
