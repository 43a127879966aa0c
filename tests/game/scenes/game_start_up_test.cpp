/*
 * Boots the game's own scenes without a screen or an audio device and checks what start-up leaves
 * behind, first in one world under the test driver, then in two worlds stepped by hand. Both tests
 * install services, rendering, audio and the scene list before loading scene 0, then step until
 * GameManager reports Ready, for at most 600 frames. The second test opens a World::Scope around
 * each read of a per-world static, since the open scope decides which client answers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "game/match/spine/game.h"
#include "game/match/spine/game_manager.h"
#include "game/match/spine/loading_screen_behaviour.h"
#include "game/scenes/build_list.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/test_driver.h"
#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"
#include "toolkit/interface/audio/orvan_sfx.h"
#include "toolkit/interface/input/input_manager.h"
#include "toolkit/interface/scenes/loading_control.h"

using namespace engine;

// The game's own scenes, headless, with saves in a fresh folder: the persistent scene wakes every
// service it authors and the start-up reaches Ready once the gate's terms are accepted.
TEST(GameStartUp, ThePersistentSceneBootsToReadyWithItsServices) {
  const auto folder = std::filesystem::temp_directory_path() / ("zorp-boot-" + std::to_string(std::random_device{}()));
  TestDriver driver;
  driver.world().UseServices({std::make_shared<FileSystem>(folder),
                              std::make_shared<Preferences>(folder / Preferences::kFileName), nullptr});
  render::Rendering::Install(driver.world(), std::make_unique<render::HeadlessBackend>(640, 360), {});
  audio::AudioSystemOptions options;
  options.useDevice = false;
  options.bankFolder = std::string(ZORP_SOURCE_DIR) + "/data/audio/banks";
  audio::AudioSystem::Install(driver.world(), options);
  // Created before the scenes load, so that errors logged during start-up reach the check at the
  // end.
  CaptureSink logs;

  zorp::InstallScenes(driver.world(), std::string(ZORP_SOURCE_DIR) + "/data");
  driver.world().scenes().LoadScene(0);
  // The ad-mediation start waits for the terms, and Ready with it; the gate asks meanwhile.
  driver.StepFrames(120);
  // The two checks belong together: not Ready, with the gate's scene present, shows that start-up
  // is waiting for the terms.
  EXPECT_FALSE(zorp::GameManager::Ready());
  EXPECT_NE(driver.world().scenes().GetSceneByName("PrivacyGate"), nullptr);
  // The answer goes straight into the preferences, with no press on the gate's screen, and the
  // running start-up has to notice it without a restart.
  Preferences::Default().SetInt("accepted_terms", 1);
  ASSERT_TRUE(driver.StepUntil([] { return zorp::GameManager::Ready(); }, 600));

  EXPECT_TRUE(*orvan::LoadingControl::instance);
  EXPECT_TRUE(*zorp::LoadingScreenBehaviour::Instance);
  EXPECT_TRUE(orvan::OrvanSFX::Instance());
  EXPECT_NE(driver.world().FindFirstObjectByType<orvan::InputManager>(), nullptr);
  EXPECT_EQ(*zorp::Game::CurrentStateType, zorp::Game::GameStateType::Empty);
  // The folder is fresh, so 3 is the number a new player starts with; the second test counts on it
  // too.
  EXPECT_EQ(zorp::GameManager::Instance->Get()->NumberOfCrates(), 3);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(logs.Texts(LogLevel::Error).empty()) << logs.Texts(LogLevel::Error).front();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// Two game clients in one process: each world has its own statics, saves and preferences.
TEST(GameStartUp, TwoClientsInOneProcessKeepTheirOwnStateAndSaves) {
  struct Client {
    std::filesystem::path folder;
    // The initialiser runs once for each element, so the two clients get separate clocks. With a
    // shared one, the stepping loop below would advance time twice in each frame.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::unique_ptr<World> world;
  };
  std::vector<Client> clients(2);
  for (size_t i = 0; i < clients.size(); ++i) {
    Client& c = clients[i];
    c.folder = std::filesystem::temp_directory_path() / ("zorp-client-" + std::to_string(i) + "-" + std::to_string(std::random_device{}()));
    c.world = std::make_unique<World>(c.clock);
    // Ends with each pass of the loop, so one client's set-up does not run in the other's world.
    World::Scope scope(*c.world);
    auto preferences = std::make_shared<Preferences>(c.folder / Preferences::kFileName);
    preferences->SetInt("accepted_terms", 1);  // Ready waits for the terms
    c.world->UseServices({std::make_shared<FileSystem>(c.folder), preferences, nullptr});
    render::Rendering::Install(*c.world, std::make_unique<render::HeadlessBackend>(320, 180), {});
    audio::AudioSystemOptions options;
    options.useDevice = false;
    options.bankFolder = std::string(ZORP_SOURCE_DIR) + "/data/audio/banks";
    audio::AudioSystem::Install(*c.world, options);
    zorp::InstallScenes(*c.world, std::string(ZORP_SOURCE_DIR) + "/data");
    c.world->scenes().LoadScene(0);
  }
  auto ready = [](Client& c) {
    World::Scope scope(*c.world);
    return zorp::GameManager::Ready();
  };
  // 600 frames of 1/60 second give each client 10 seconds. A client that is ready first keeps
  // stepping until the other is ready too.
  for (int frame = 0; frame < 600 && !(ready(clients[0]) && ready(clients[1])); ++frame)
    for (Client& c : clients) {
      c.clock->Advance(1.0 / 60.0);
      c.world->Step();
    }
  ASSERT_TRUE(ready(clients[0]) && ready(clients[1]));
  {
    World::Scope scope(*clients[0].world);
    EXPECT_TRUE(zorp::GameManager::Instance->Get()->TrySpendCrate());
  }
  {
    World::Scope scope(*clients[1].world);
    // If the two worlds shared one manager, the crate spent by the first client would be gone from
    // this count.
    EXPECT_EQ(zorp::GameManager::Instance->Get()->NumberOfCrates(), 3);
  }
  // Both clients reached Ready, but only the first spent a crate, so the file comes from that
  // change and not from start-up itself.
  EXPECT_TRUE(std::filesystem::exists(clients[0].folder / "OrvanSave" / "Zorp" / "gameData.json"));
  EXPECT_FALSE(std::filesystem::exists(clients[1].folder / "OrvanSave" / "Zorp" / "gameData.json"));
  for (Client& c : clients) {
    c.world.reset();
    std::error_code ignored;
    std::filesystem::remove_all(c.folder, ignored);
  }
}
