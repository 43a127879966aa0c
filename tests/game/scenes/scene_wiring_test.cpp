// The screens are joined by scene name. The names in code, the scene assets of
// data/scenes/scenes.json and the build list must name the same scenes, and every load and unload
// target that a scene's builder wires up must resolve: a broken link fails here, naming the scene
// and the target, instead of as a flow test that times out.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "game/match/spine/scene_names.h"
#include "game/scenes/build_list.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/test_driver.h"
#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"
#include "toolkit/interface/scenes/scene_catalogue.h"
#include "toolkit/interface/scenes/scene_components.h"

namespace zorp {
namespace {

const std::string kData = std::string(ZORP_SOURCE_DIR) + "/data";

std::set<std::string> Sorted(const auto& names) {
  std::set<std::string> out;
  for (const auto& name : names) out.insert(std::string(name));
  return out;
}

TEST(SceneWiring, CodeAssetsAndBuildListNameTheSameScenes) {
  std::vector<std::string> inCode;
  for (SceneName name : Scenes::All) inCode.push_back(name.str());
  std::vector<std::string> inAssets;
  for (const orvan::SceneSOPtr& scene : orvan::SceneCatalogue::Load(kData + "/scenes/scenes.json"))
    inAssets.push_back(scene->sceneName);
  std::vector<std::string> inBuildList;
  for (const engine::SceneBuildEntry& entry : BuildList(kData)) inBuildList.push_back(entry.name);
  EXPECT_EQ(Sorted(inCode), Sorted(inAssets)) << "the scene names in code and in scenes.json";
  EXPECT_EQ(Sorted(inCode), Sorted(inBuildList)) << "the scene names in code and in the build list";
  EXPECT_EQ(inBuildList.front(), Scenes::Persistent.str()) << "build index 0 is the persistent scene";
  EXPECT_EQ(inBuildList.at(1), Scenes::PrivacyGate.str()) << "build index 1 is the first screen";
}

void ForEachObject(engine::GameObject& object, const std::function<void(engine::GameObject&)>& visit) {
  visit(object);
  for (const auto& child : object.children()) ForEachObject(*child, visit);
}

// Each builder runs with waking suspended, so it only authors its objects: no manager starts, no
// scene loads. Then every load and unload component it made is read.
TEST(SceneWiring, EveryLoadAndUnloadTargetOfEveryScreenResolves) {
  const auto folder = std::filesystem::temp_directory_path() / ("zorp-wiring-" + std::to_string(std::random_device{}()));
  engine::TestDriver driver;
  engine::World& world = driver.world();
  world.UseServices({std::make_shared<engine::FileSystem>(folder),
                     std::make_shared<engine::Preferences>(folder / engine::Preferences::kFileName), nullptr});
  engine::render::Rendering::Install(world, std::make_unique<engine::render::HeadlessBackend>(640, 360), {});
  engine::audio::AudioSystemOptions audio;
  audio.useDevice = false;
  audio.bankFolder = kData + "/audio/banks";
  engine::audio::AudioSystem::Install(world, audio);
  for (const engine::SceneBuildEntry& entry : BuildList(kData)) {
    engine::CaptureSink logs;
    engine::Scene* scene = world.scenes().CreateScene(entry.name + " (wiring)");
    engine::Scene* before = world.creationScene();
    world.SetCreationScene(scene);
    world.SuspendWake();
    entry.build(*scene);
    world.ResumeWake();
    world.SetCreationScene(before);
    for (const std::string& error : logs.Texts(engine::LogLevel::Error)) ADD_FAILURE() << entry.name << ": " << error;
    for (engine::GameObject* root : scene->GetRootGameObjects())
      ForEachObject(*root, [&](engine::GameObject& object) {
        for (auto* load : object.GetComponents<orvan::LoadScene>())
          EXPECT_TRUE(load->sceneLoad.sceneToLoad && load->sceneLoad.sceneToLoad->sceneToLoad)
              << entry.name << ": the load on \"" << object.name() << "\" has no scene";
        for (auto* unload : object.GetComponents<orvan::UnloadScene>())
          EXPECT_FALSE(unload->scenesToUnload.empty())
              << entry.name << ": the unload on \"" << object.name() << "\" has no scene";
      });
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace zorp
