/*
 * Runs the settings components in a world that each test builds with its own TestDriver, then
 * reads the result from static state: the engine's quality level, the loading controller and the
 * time scale. The restart test records scene builds and the reload hook in one trace, so their
 * order can be compared as a list. The speed test works through the slider, as a player would, and
 * lets frames pass between changes.
 */
#include <gtest/gtest.h>

#include "platform/engine/test_driver.h"
#include "platform/render/quality_settings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "toolkit/foundation/time/orvan_time.h"
#include "toolkit/interface/scenes/loading_control.h"
#include "toolkit/interface/settings/developer_settings.h"
#include "toolkit/interface/settings/developer_settings_global_ui.h"
#include "toolkit/interface/settings/game_graphic_settings.h"

using namespace engine;
using namespace orvan;

TEST(GameGraphicSettingsTest, LevelsOutsideTheNamedOnesChangeNothing) {
  TestDriver driver;
  auto* settings = GameObject::Create("g")->AddComponent<GameGraphicSettings>();
  // The count is read at run time, so the limits follow the configured levels: with 3 names, 0 to
  // 2 are accepted and 3 and -1 are ignored.
  const int count = static_cast<int>(render::QualitySettings::names().size());
  settings->ChangeQualityLevel(0);
  EXPECT_EQ(render::QualitySettings::GetQualityLevel(), 0);
  settings->ChangeQualityLevel(count);
  settings->ChangeQualityLevel(-1);
  EXPECT_EQ(render::QualitySettings::GetQualityLevel(), 0);
  settings->ChangeQualityLevel(count - 1);
  EXPECT_EQ(render::QualitySettings::GetQualityLevel(), count - 1);
}

TEST(DeveloperSettingsTest, RestartRunsTheHookBeforeTheControllerGoesThenReloadsTheScene) {
  TestDriver driver;
  std::vector<std::string> trace;
  // The builder runs on every load of the scene, so the trace gains one entry from LoadScene and
  // another from the reload.
  driver.world().scenes().SetBuildList({{"Persistent", [&](Scene&) {
    trace.push_back("build persistent");
    GameObject::Create("control")->AddComponent<LoadingControl>();
  }}});
  driver.world().scenes().LoadScene(0);
  GameObject::Create("dev")->AddComponent<DeveloperSettings>();
  EXPECT_TRUE(*DeveloperSettings::LoadedDeveloperSettings);
  // This handle follows the first controller only. It tests true inside the hook and false after
  // the reload, while the static instance already points to the new one.
  Ref<LoadingControl> first = *LoadingControl::instance;
  DeveloperSettings::onReloadGame->Subscribe([&] {
    trace.push_back(std::string("hook, controller ") + (first ? "alive" : "gone"));
  });
  *SceneInitialisation::Initiated = true;
  // The flag was raised just before, so finding it false afterwards shows that the reload resets
  // it.
  DeveloperSettings::ReloadScene();
  EXPECT_EQ(trace, (std::vector<std::string>{"build persistent", "hook, controller alive", "build persistent"}));
  EXPECT_FALSE(first);
  EXPECT_TRUE(*LoadingControl::instance) << "the reloaded scene brought a new controller";
  EXPECT_FALSE(*SceneInitialisation::Initiated);
}

TEST(DeveloperSettingsTest, GameSpeedSliderKeepsOneTimeScaleChange) {
  TestDriver driver;
  GameObject::Create("time")->AddComponent<OrvanTime>();
  GameObject* menu = GameObject::Create<ui::RectTransform>("menu");
  GameObject* sliderObject = GameObject::Create<ui::RectTransform>("slider", &menu->transform());
  ui::Slider* slider = sliderObject->AddComponent<ui::Slider>();
  auto* sliderControl = sliderObject->AddComponent<OrvanUISlider>();
  GameObject* label = GameObject::Create<ui::RectTransform>("label", &menu->transform());
  auto* ui = menu->AddComponent<DeveloperSettingsGlobalUI>();
  ui->gameSpeedSlider = Ref<OrvanUISlider>(sliderControl);
  ui->gameSpeedValueTxt = Ref<ui::Text>(label->AddComponent<ui::Text>());
  auto* dev = GameObject::Create("dev")->AddComponent<DeveloperSettings>();
  dev->DevSceneLoaded();
  EXPECT_EQ(ui->gameSpeedValueTxt->text(), "x1");
  EXPECT_FLOAT_EQ(slider->maxValue(), 10.0f);
  slider->SetValue(2.0f);
  EXPECT_EQ(ui->gameSpeedValueTxt->text(), "x2.00");
  driver.StepFrames(30);
  // This second change arrives while the first still holds. If the two were multiplied, the scale
  // would settle at 6 instead of 3.
  slider->SetValue(3.0f);
  driver.StepFrames(60);
  EXPECT_NEAR(OrvanTime::TimeScale(), 3.0f, 0.01f) << "the first change went back to 1";
}
