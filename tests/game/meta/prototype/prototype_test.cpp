// The older round prototype on a test scene, with two peers over the simulated transport.
#include <gtest/gtest.h>

#include "game/meta/prototype/in_game_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/test_driver.h"
#include "platform/render/cursor.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/net/net_harness.h"

namespace zorp::prototype {
namespace {

using engine::GameObject;
using engine::net::testing::Client;
using engine::net::testing::Harness;
using Flag = FlagNetworkBehaviour::CollectedState;

// Runs the round prototype on two simulated peers that share one session. Both register the same
// scene and player template, and the fixture starts them and waits until each has a spawned round
// manager. A test then acts on one peer inside that peer's own context, lets simulated time pass
// so the change can travel, and reads the result from either side. Two tests at the end need no
// network and check the pad's labels and the round music in a single world.
constexpr int kPrototypeScene = 1;
constexpr const char* kPlayerTemplate = "PrototypePlayer";

// A player object of a peer: all the round manager needs is that it exists and whose it is.
class TestPlayer : public engine::net::NetworkBehaviour {};

// The prototype's test scene: the round manager with two starting pads, one course at x 3, z 4
// with its flag and three tracks of two, three and one segments, and an oscillator.
void BuildPrototypeScene() {
  GameObject* round = GameObject::Create("Round");
  round->AddComponent<engine::net::NetworkObject>();
  auto* manager = round->AddComponent<InGameManager>();
  // The number of pads limits the number of seats: the join test relies on a third player finding
  // both taken.
  for (int i = 0; i < 2; ++i)
    manager->startingPoints.emplace_back(GameObject::Create("Pad", &round->transform())->AddComponent<StartingPointBehaviour>());
  GameObject* stateText = GameObject::Create<engine::ui::RectTransform>("State");
  manager->gameStateText = engine::Ref<engine::ui::Text>(stateText->AddComponent<engine::ui::Text>());

  GameObject* flagObject = GameObject::Create("Flag");
  flagObject->AddComponent<engine::net::NetworkObject>();
  auto* flag = flagObject->AddComponent<FlagNetworkBehaviour>();
  flag->flagObject = engine::Ref<GameObject>(GameObject::Create("Banner", &flagObject->transform()));

  GameObject* courseObject = GameObject::Create("Course");
  courseObject->transform().SetPosition({3, 0, 4});
  courseObject->AddComponent<engine::net::NetworkObject>();
  auto* course = courseObject->AddComponent<ObstacleCourseBehaviour>();
  course->flag = engine::Ref<FlagNetworkBehaviour>(flag);
  // At this speed the 3 units down to the limit take 1.5 s after a flag return, and 0.75 s after
  // EndGame, which doubles the speed.
  course->resetSpeed = 2.0f;
  course->lowerLimit = -3.0f;
  // The tracks differ in length, so each chosen segment has to fit its own track. The last track
  // has a single segment, which leaves no choice.
  const int segments[] = {2, 3, 1};
  for (size_t t = 0; t < 3; ++t) {
    GameObject* track = GameObject::Create("Track", &courseObject->transform());
    for (int s = 0; s < segments[t]; ++s) GameObject::Create("Segment", &track->transform());
    course->ObstacleCourseTracks[t] = engine::Ref<engine::Transform>(&track->transform());
  }
  manager->obstacleCourses.emplace_back(course);

  GameObject* oscillator = GameObject::Create("Oscillator");
  oscillator->AddComponent<engine::net::NetworkObject>();
  auto* wave = oscillator->AddComponent<OscillatingNetworkBehaviour>();
  // The two ends differ in y alone, which is why the oscillator test checks that y stays between 0
  // and 2.
  wave->localMin = {0, 0, 0};
  wave->localMax = {0, 2, 0};
  wave->oscillateRate = 3.0f;
}

class PrototypeTest : public ::testing::Test {
 protected:
  PrototypeTest() {
    for (int i = 0; i < 2; ++i) {
      Client& c = h.AddClient();
      c.In([&] {
        // The position in this list is the scene index, so the prototype scene has to stay second
        // to match kPrototypeScene.
        c.world->scenes().SetBuildList({{"Boot", [](engine::Scene&) {}},
                                        {"Prototype", [](engine::Scene&) { BuildPrototypeScene(); }}});
        // Registered on both peers, because a player spawned by one must also be built on the
        // other from the same template.
        engine::net::NetworkSettings::Current().templates.Register(engine::Template{kPlayerTemplate, [](GameObject& root) {
          root.AddComponent<engine::net::NetworkObject>();
          root.AddComponent<TestPlayer>();
        }});
      });
      clients.push_back(&c);
    }
    // A separate loop, so that both peers are fully set up before the first one starts the
    // session.
    for (Client* c : clients) {
      engine::net::StartGameArgs args;
      args.sessionName = "prototype";
      args.sceneIndex = kPrototypeScene;
      EXPECT_TRUE(h.Start(*c, args).ok);
    }
    // Manager gives null until that peer's copy is spawned, so this waits for both, at most 10
    // simulated seconds. The short run after it lets the first state changes arrive.
    h.RunUntil([&] { return Manager(0) && Manager(1); }, 10.0);
    h.RunFor(0.3);
  }

  template <class T>
  T* Find(int client) {
    Client& c = *clients[static_cast<size_t>(client)];
    return c.In([&]() -> T* {
      // An object can exist in the world before the network has spawned it, and its networked
      // values are of no use until then, so such objects are skipped.
      for (T* t : c.world->FindObjectsByType<T>(true))
        if (t->IsSpawned()) return t;
      return nullptr;
    });
  }
  InGameManager* Manager(int client) { return Find<InGameManager>(client); }

  // Spawns a player with the calling peer as its owner, which is what the join rules check.
  // Returns null if the spawn fails.
  TestPlayer* SpawnPlayer(int client) {
    Client& c = *clients[static_cast<size_t>(client)];
    return c.In([&]() -> TestPlayer* {
      engine::net::NetworkObject* o = c.Runner().Spawn(engine::net::NetworkTemplateTable::IdOfName(kPlayerTemplate), {},
                                                       engine::Quaternion{}, c.Runner().LocalPlayer());
      return o ? o->gameObject().GetComponent<TestPlayer>() : nullptr;
    });
  }
  // Sends the join from the given peer, whoever owns the id, so a test can also try to seat
  // another peer's player. The pause covers the call and the return of the updated list.
  void Join(int client, engine::net::NetworkBehaviourId id) {
    clients[static_cast<size_t>(client)]->In([&] { Manager(client)->RPC_PlayerJoined(id); });
    h.RunFor(0.3);
  }
  std::vector<engine::net::NetworkBehaviourId> Seats(int client) {
    return clients[static_cast<size_t>(client)]->In([&] {
      // The list has a fixed length and unused seats hold a default id, so tests may index beyond
      // the seated players.
      const auto list = Manager(client)->playerList.Get();
      return std::vector<engine::net::NetworkBehaviourId>(list.items.begin(), list.items.end());
    });
  }

  Harness h{Harness::Backend::Sim};
  // Pointers into the harness, in the order of the client numbers used by the helpers.
  std::vector<Client*> clients;
};

TEST_F(PrototypeTest, AWaitingRoundEntersTheGameAndStaysWhileItsTimerNeverStarted) {
  for (int c = 0; c < 2; ++c) {
    // The test never starts a timer or sends anything, so reaching Game on both peers is the round
    // manager's own doing. Entering it also locks each peer's cursor.
    EXPECT_EQ(clients[c]->In([&] { return Manager(c)->gameState.Get(); }), InGameManager::GameState::Game);
    EXPECT_EQ(clients[c]->In([] { return engine::render::Cursor::lockState(); }), engine::render::CursorLockMode::Locked);
  }
  h.RunFor(3.0);
  EXPECT_EQ(clients[1]->In([&] { return Manager(1)->gameState.Get(); }), InGameManager::GameState::Game);

  // A started round runs out: time's up, results, then waiting and a new round.
  clients[0]->In([&] { Manager(0)->gameplayTimer = engine::net::TickTimer::CreateFromSeconds(clients[0]->Runner(), 0.5f); });
  // Covers the half second of the timer and leaves as much again for the new state to reach the
  // other peer.
  h.RunFor(1.0);
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(clients[c]->In([&] { return Manager(c)->gameState.Get(); }), InGameManager::GameState::EndGame);
    EXPECT_EQ(clients[c]->In([&] { return Manager(c)->gameStateText->text(); }), "Time's Up!");
  }
  // Long enough for the end screen to give way to the results, but not for the results to pass as
  // well.
  h.RunFor(5.0);
  EXPECT_EQ(clients[1]->In([&] { return Manager(1)->gameState.Get(); }), InGameManager::GameState::ShowResults);
  // Back to waiting, and on into a round that the expired timer ends again: nothing in the
  // prototype starts a new round timer.
  h.RunFor(5.0);
  EXPECT_EQ(clients[1]->In([&] { return Manager(1)->gameState.Get(); }), InGameManager::GameState::EndGame);
}

TEST_F(PrototypeTest, JoinsSeatOnlyOwnKnownUnseatedPlayersAndNeverBeyondThePads) {
  TestPlayer* first = SpawnPlayer(0);
  TestPlayer* second = SpawnPlayer(1);
  ASSERT_TRUE(first && second);
  h.RunFor(0.5);
  // Objects are named by id from here on, because an id means the same on both peers while a
  // pointer belongs to one world.
  const auto firstId = clients[0]->In([&] { return first->Id(); });
  const auto secondId = clients[1]->In([&] { return second->Id(); });
  const engine::net::NetworkBehaviourId none{};

  Join(1, firstId);  // another peer's player: refused
  EXPECT_EQ(Seats(0)[0], none);
  // The object is real and belongs to this peer; the behaviour index 9 alone is wrong, since the
  // player template adds a single networked behaviour.
  Join(0, engine::net::NetworkBehaviourId{firstId.object, 9});  // no such behaviour
  EXPECT_EQ(Seats(0)[0], none);
  Join(0, firstId);
  Join(0, firstId);  // already seated: nothing new
  Join(1, secondId);
  // Seats fill in the order of the accepted joins, and both peers must agree on it. The repeated
  // join of the first player has not used up a seat.
  for (int c = 0; c < 2; ++c) {
    const auto seats = Seats(c);
    EXPECT_EQ(seats[0], firstId);
    EXPECT_EQ(seats[1], secondId);
    EXPECT_EQ(seats[2], none);
  }
  TestPlayer* third = SpawnPlayer(1);  // a second object of the same peer, with both pads taken
  h.RunFor(0.5);
  // This player is spawned, owned by the sender and not yet seated, so the number of pads is the
  // one reason left to refuse it.
  Join(1, clients[1]->In([&] { return third->Id(); }));
  EXPECT_EQ(Seats(0)[2], none) << "no seat beyond the starting points";
}

TEST_F(PrototypeTest, CoursesDescendRestAndRiseAgainWithTheirFlags) {
  // These look the object up again in the numbered peer's world on each call, since each peer has
  // its own copy.
  auto course = [&](int c) { return Find<ObstacleCourseBehaviour>(c); };
  auto flag = [&](int c) { return Find<FlagNetworkBehaviour>(c); };
  auto position = [&](int c) { return clients[c]->In([&] { return course(c)->transform().position(); }); };
  // Every track shows exactly its chosen segment, the same on both peers.
  for (int c = 0; c < 2; ++c)
    clients[c]->In([&] {
      const auto values = course(c)->CourseSegmentValues.Get();
      for (size_t t = 0; t < 3; ++t) {
        // Counts the active children, so that both a track with nothing shown and one with several
        // segments shown would fail.
        int shown = 0;
        for (size_t s = 0; s < course(c)->ObstacleCourseTracks[t]->childCount(); ++s)
          shown += course(c)->ObstacleCourseTracks[t]->GetChild(s)->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(values[t], course(0)->CourseSegmentValues.Get()[t]);
      }
    });

  clients[0]->In([&] { course(0)->EndGame(); });  // down at twice its speed: 4 a second
  // Half a second at 4 a second brings the course from 0 to -2. The tolerance of 0.2 is 0.05 s of
  // travel.
  h.RunFor(0.5);
  EXPECT_NEAR(position(0).y, -2.0f, 0.2f);
  // The last unit to the limit takes a quarter of a second, so the course has been at rest for
  // most of this time.
  h.RunFor(2.0);
  for (int c = 0; c < 2; ++c) EXPECT_TRUE(position(c) == engine::Vector3(3, -3, 4)) << "rests at the limit, x and z kept";

  clients[0]->In([&] { course(0)->StartGame(); });
  h.RunFor(2.5);
  EXPECT_TRUE(position(1) == engine::Vector3(3, 0, 4));
  // Direction is negative on the way down, positive on the way up and 0 at rest, so the course has
  // settled and is not just passing its top position.
  EXPECT_EQ(clients[1]->In([&] { return course(1)->Direction.Get(); }), 0);

  clients[1]->In([&] { flag(1)->RPC_ReturnFlag(static_cast<Flag>(9)); });  // no such state
  h.RunFor(0.3);
  EXPECT_EQ(clients[0]->In([&] { return flag(0)->Collected.Get(); }), Flag::NotCollected);
  // The call comes from peer 1 and carries Deposited, yet the flag ends up Resetting: the return
  // starts a reset that hides the banner and sends the course down.
  clients[1]->In([&] { flag(1)->RPC_ReturnFlag(Flag::Deposited); });
  h.RunFor(0.3);
  EXPECT_EQ(clients[1]->In([&] { return flag(1)->Collected.Get(); }), Flag::Resetting);
  EXPECT_FALSE(clients[1]->In([&] { return flag(1)->flagObject->activeSelf(); }));
  EXPECT_LT(clients[1]->In([&] { return course(1)->Direction.Get(); }), 0);
  h.RunFor(3.5);  // down at 2 a second to the limit, then up again in game
  EXPECT_EQ(clients[1]->In([&] { return flag(1)->Collected.Get(); }), Flag::NotCollected);
  EXPECT_TRUE(clients[1]->In([&] { return flag(1)->flagObject->activeSelf(); }));
  // Accepts a course still rising as well as one already at rest; it must just not be descending
  // any more.
  EXPECT_GE(clients[0]->In([&] { return course(0)->Direction.Get(); }), 0);
}

TEST_F(PrototypeTest, OscillatorsShareTheirPhaseAndTheCursorIsFreedWhenTheRoundGoes) {
  h.RunFor(1.0);
  auto phase = [&](int c) { return clients[c]->In([&] { return Find<OscillatingNetworkBehaviour>(c)->OscillatingValue.Get(); }); };
  // The peers may be some ticks apart when they are read, so the phases need only be close.
  EXPECT_NEAR(phase(0), phase(1), 0.2f);
  const float y = clients[1]->In([&] { return Find<OscillatingNetworkBehaviour>(1)->transform().localPosition().y; });
  EXPECT_GE(y, 0.0f);
  EXPECT_LE(y, 2.0f);

  // Destroys peer 1's copy of the manager, on a cursor that entering the game had locked. The
  // manager has to release it as it goes.
  clients[1]->In([&] { engine::Object::Destroy(&Manager(1)->gameObject()); });
  h.RunFor(0.1);
  EXPECT_EQ(clients[1]->In([] { return engine::render::Cursor::lockState(); }), engine::render::CursorLockMode::None);
}

TEST(StartingPoint, ShowsScoresAndNames) {
  engine::TestDriver driver;
  auto* pad = GameObject::Create("Pad")->AddComponent<StartingPointBehaviour>();
  pad->scoreDisplay = engine::Ref<engine::ui::Text>(GameObject::Create<engine::ui::RectTransform>("Score")->AddComponent<engine::ui::Text>());
  pad->nameDisplay = engine::Ref<engine::ui::Text>(GameObject::Create<engine::ui::RectTransform>("Name")->AddComponent<engine::ui::Text>());
  pad->UpdateScore(12);
  EXPECT_EQ(pad->scoreDisplay->text(), "12");
  struct Case {
    bool local;
    const char* name;
    const char* shown;
  };
  // A given name is shown as it is. Without one the local player reads You, while another player's
  // label stays empty.
  for (const Case& k : {Case{true, "Ana", "Ana"}, Case{true, "", "You"}, Case{false, "", ""}}) {
    pad->SetPlayerName(k.local, k.name);
    EXPECT_EQ(pad->nameDisplay->text(), k.shown);
  }
}

}  // namespace
}  // namespace zorp::prototype

namespace zorp::prototype {
namespace {

TEST(PrototypeAudioManager, OneInstanceWhoseMusicFollowsTheRound) {
  engine::TestDriver driver;
  engine::audio::AudioSystemOptions options;
  // Lets the test run on a machine without sound output; volumes are still tracked.
  options.useDevice = false;
  // Installed before the first manager is made, so the sources are created in a world that already
  // has its audio system.
  engine::audio::AudioSystem::Install(driver.world(), options);
  // Both sources are assigned while the object is inactive, because a manager claims or gives up
  // the single instance when it wakes.
  auto make = [] {
    GameObject* object = GameObject::Create("Music");
    object->SetActive(false);
    auto* manager = object->AddComponent<AudioManager>();
    auto* music = object->AddComponent<engine::audio::AudioSource>();
    auto* muffled = object->AddComponent<engine::audio::AudioSource>();
    manager->musicAS = engine::Ref<engine::audio::AudioSource>(music);
    manager->lowPassMusicAS = engine::Ref<engine::audio::AudioSource>(muffled);
    object->SetActive(true);
    return manager;
  };
  AudioManager* first = make();
  // Starting from silence makes the later rise above 0.95 proof of a fade and not of a default
  // volume.
  first->musicAS->SetVolume(0.0f);
  // Held by a reference that turns empty when the object goes, since a raw pointer would dangle
  // once the second manager has removed itself.
  engine::Ref<GameObject> second(&make()->gameObject());
  driver.Step();
  EXPECT_EQ(AudioManager::Instance->Get(), first);
  EXPECT_FALSE(second) << "a second manager removes itself";

  AudioManager::SetGameState(InGameManager::GameState::Game);
  // Time for the crossfade to finish: the clear music plays during the game and the muffled
  // version outside it.
  driver.StepFrames(180);
  EXPECT_GT(first->musicAS->volume(), 0.95f);
  EXPECT_LT(first->lowPassMusicAS->volume(), 0.05f);
  AudioManager::SetGameState(InGameManager::GameState::ShowResults);
  driver.StepFrames(180);
  EXPECT_LT(first->musicAS->volume(), 0.05f);

  GameObject* player = GameObject::Create("Player");
  player->transform().SetPosition({4, 1, 0});
  AudioManager::AssignLocalPlayer(&player->transform());
  // The manager takes up the player's position in its update, so a frame has to pass first.
  driver.Step();
  EXPECT_TRUE(first->transform().position() == engine::Vector3(4, 1, 0));
  // Without a player the manager returns to the origin within the call itself; no step is needed
  // before the check.
  AudioManager::AssignLocalPlayer(nullptr);
  EXPECT_TRUE(first->transform().position() == engine::Vector3{});
}

}  // namespace
}  // namespace zorp::prototype
