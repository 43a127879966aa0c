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
// service it authors and the start-up reaches Ready with the gate open.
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
  CaptureSink logs;

  zorp::InstallScenes(driver.world(), std::string(ZORP_SOURCE_DIR) + "/data");
  driver.world().scenes().LoadScene(0);
  ASSERT_TRUE(driver.StepUntil([] { return zorp::GameManager::Ready(); }, 600));

  EXPECT_TRUE(*orvan::LoadingControl::instance);
  EXPECT_TRUE(*zorp::LoadingScreenBehaviour::Instance);
  EXPECT_TRUE(orvan::OrvanSFX::Instance());
  EXPECT_NE(driver.world().FindFirstObjectByType<orvan::InputManager>(), nullptr);
  EXPECT_NE(driver.world().scenes().GetSceneByName("PrivacyGate"), nullptr);
  EXPECT_EQ(*zorp::Game::CurrentStateType, zorp::Game::GameStateType::Empty);
  EXPECT_EQ(zorp::GameManager::Instance->Get()->NumberOfCrates(), 3);
  EXPECT_TRUE(logs.Texts(LogLevel::Error).empty()) << logs.Texts(LogLevel::Error).front();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
