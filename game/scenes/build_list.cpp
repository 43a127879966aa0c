#include "game/scenes/build_list.h"

#include <filesystem>

#include "game/match/session/network_session_manager.h"
#include "game/meta/ads/ad_manager.h"
#include "game/meta/ads/ad_mediation_manager.h"
#include "game/meta/leaderboard/highest_streak_reporter.h"
#include "game/meta/social/social_manager.h"
#include "game/meta/social/zorp_review_manager.h"
#include "game/match/session/pool_object_provider.h"
#include "game/match/session/runner_callbacks.h"
#include "game/match/items/zorp_item_manager.h"
#include "game/match/spine/data_files.h"
#include "game/match/spine/game.h"
#include "game/meta/customisation/customisation_manager.h"
#include "game/meta/customisation/shop_manager.h"
#include "game/scenes/front_end_scenes.h"
#include "game/match/spine/game_manager.h"
#include "game/match/spine/loading_screen_behaviour.h"
#include "game/meta/settings/accessibility_settings_panel.h"
#include "game/meta/settings/audio_controller.h"
#include "game/scenes/settings_content.h"
#include "game/meta/achievements/zorp_achievement_manager.h"
#include "game/meta/themes/themes_so.h"
#include "game/scenes/match_scene.h"
#include "platform/audio/audio_system.h"
#include "platform/services/cloud_config.h"
#include "platform/engine/core.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/render/virtual_camera.h"
#include "platform/net/client/network_runner.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/localisation.h"
#include "platform/ui/rect_transform.h"
#include "toolkit/interface/audio/orvan_audio_behaviour.h"
#include "toolkit/interface/input/icon_sets.h"
#include "toolkit/interface/input/input_action_reference.h"
#include "toolkit/interface/input/input_manager.h"
#include "toolkit/interface/input/ui_input_module.h"
#include "toolkit/interface/audio/audio_service_builder.h"
#include "toolkit/interface/audio/orvan_sfx.h"
#include "toolkit/foundation/managers/initialise_cloud_services.h"
#include "toolkit/foundation/screen/main_camera.h"
#include "toolkit/foundation/screen/screen_manager.h"
#include "toolkit/interface/scenes/loading_control.h"
#include "toolkit/interface/scenes/scene_catalogue.h"
#include "toolkit/interface/settings/developer_settings.h"
#include "toolkit/interface/settings/game_graphic_settings.h"
#include "toolkit/interface/ui/orvan_ui_base.h"
#include "toolkit/interface/ui/orvan_ui_properties.h"
#include "toolkit/interface/ui/panel_elements.h"

namespace zorp {

namespace {

using orvan::SceneCatalogue;
using orvan::SceneSOPtr;
using State = Game::GameStateType;

// The audio service with its four channel managers and the persistent clip groups.
void BuildAudio(const std::string& dataFolder) {
  orvan::CreateAudioService(orvan::LoadPersistentClipGroups(dataFolder, engine::audio::AudioSystem::Current().clips()));
}

engine::ui::RectTransform& Stretch(engine::GameObject& g, engine::Vector2 min = {0, 0}, engine::Vector2 max = {1, 1}) {
  auto& rect = static_cast<engine::ui::RectTransform&>(g.transform());
  rect.SetAnchors(min, max);
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

// The overlay that covers the start-up, session starts and shutdowns: a dark screen, a status
// line and two lines of filler text.
void BuildLoadingOverlay() {
  using namespace engine::ui;
  engine::GameObject* root = engine::GameObject::Create<RectTransform>("LoadingScreen");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetSortingOrder(1000);
  root->AddComponent<CanvasScaler>()->referenceResolution = {1280, 720};
  // It starts covering the screen and fades out over the first screen while the game starts.
  auto* group = root->AddComponent<CanvasGroup>();
  group->alpha = 1.0f;

  engine::GameObject* backdrop = engine::GameObject::Create<RectTransform>("Backdrop", &root->transform());
  Stretch(*backdrop);
  backdrop->AddComponent<Image>()->color = engine::Color(0.09f, 0.07f, 0.16f, 1.0f);

  auto line = [&](const char* name, float y, float size) {
    engine::GameObject* g = engine::GameObject::Create<RectTransform>(name, &root->transform());
    Stretch(*g, {0.0f, y}, {1.0f, y + 0.1f});
    auto* text = g->AddComponent<Text>();
    text->fontSize = size;
    text->alignment = TextAnchor::MiddleCenter;
    text->richText = false;
    return engine::Ref<Text>(text);
  };
  auto status = line("Status", 0.45f, 36.0f);
  auto prefix = line("Prefix", 0.30f, 22.0f);
  auto quirky = line("Quirky", 0.22f, 22.0f);

  auto* overlay = root->AddComponent<LoadingScreenBehaviour>();
  overlay->canvas = engine::Ref<Canvas>(canvas);
  overlay->group = engine::Ref<CanvasGroup>(group);
  overlay->loadingMessageDisplay = status;
  overlay->rate = 0.8f;

  auto* cycler = root->AddComponent<LoadingMessageCycler>();
  cycler->prefixDisplay = prefix;
  cycler->prefixMessages = {"Loading the game...", "Nearly there...", "Warming up the tongues...", "Shaking the ketchup..."};
  cycler->mainMessageDisplay = quirky;
  cycler->quirkyMessages = {"Counting crates", "Polishing hats", "Bouncing the snacks", "Sharpening the medals",
                            "Teaching tongues to share", "Hiding the mustard"};
}

// The camera, the UI event system, and the input service feeding both.
void BuildViewAndInput(const std::string& dataFolder) {
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag(engine::render::Camera::kMainCameraTag);
  camera->transform().SetPosition({0, 0, -10});
  camera->AddComponent<engine::render::Camera>()->backgroundColor = engine::Color(0.12f, 0.10f, 0.22f, 1.0f);
  camera->AddComponent<orvan::MainCamera>();
  camera->AddComponent<BackgroundColourSetter>()->backgroundColors = settings_content::BackgroundColours();
  // Scenes with a virtual camera (the arena) set the view; the rest keep the camera's own.
  camera->AddComponent<engine::render::CameraDriver>()->defaultBlendTime = 0.0f;
  // Announces orientation changes of the window to the screens' upright layouts.
  camera->AddComponent<orvan::ScreenManager>();

  engine::GameObject* input = engine::GameObject::Create("InputManager");
  input->SetActive(false);
  input->AddComponent<engine::ui::EventSystem>();
  auto* manager = input->AddComponent<orvan::InputManager>();
  manager->gameInputAsset = orvan::LoadInputAsset(dataFolder, "GameInputControls");
  manager->_actionMap = std::make_shared<orvan::ActionMap>();
  manager->controlIcons = {std::make_shared<orvan::PointerIconSet>(), std::make_shared<orvan::KeyboardIconSet>()};
  input->AddComponent<orvan::UIInputModule>()->actionsAsset = orvan::LoadInputAsset(dataFolder, "SettingsInputControls");
  input->SetActive(true);
}

// The loading controller's panel: a canvas over the screens with a fading "Loading" card.
void BuildLoadingPanel(orvan::LoadingControl& control) {
  using namespace engine::ui;
  engine::GameObject* root = engine::GameObject::Create<RectTransform>("LoadingPanel", &control.transform());
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetSortingOrder(900);
  root->AddComponent<CanvasScaler>()->referenceResolution = {1280, 720};

  engine::GameObject* panelObject = engine::GameObject::Create<RectTransform>("Panel", &root->transform());
  Stretch(*panelObject);
  panelObject->AddComponent<orvan::ElementProperties>();
  panelObject->AddComponent<CanvasGroup>();
  auto* fade = panelObject->AddComponent<orvan::PanelElementAlpha>();
  fade->tweenSeconds = 0.25f;
  fade->useUnscaledTime = true;
  panelObject->AddComponent<Image>()->color = engine::Color(0.05f, 0.04f, 0.10f, 0.85f);
  engine::GameObject* label = engine::GameObject::Create<RectTransform>("Label", &panelObject->transform());
  Stretch(*label, {0.0f, 0.4f}, {1.0f, 0.6f});
  auto* text = label->AddComponent<Text>();
  text->SetText("Loading");
  text->fontSize = 40.0f;
  text->alignment = TextAnchor::MiddleCenter;
  auto* panel = panelObject->AddComponent<orvan::OrvanUIPanel>();
  panel->startActiveState = false;

  control.uiPanel = engine::Ref<orvan::OrvanUIPanel>(panel);
  control.canvas = engine::Ref<Canvas>(canvas);
}

// The template of every runner: the game's callbacks (with the player object they spawn) and its
// pooled object provider beside the runner itself.
engine::Template RunnerTemplate(const std::string& dataFolder) {
  return engine::Template{"NetworkRunner", [player = MakePlayerTemplate(dataFolder)](engine::GameObject& root) {
                            root.AddComponent<RunnerCallbacks>()->playerTemplate = player;
                            root.AddComponent<PoolObjectProvider>();
                            root.AddComponent<engine::net::NetworkRunner>();
                          }};
}

void BuildSessionManager(engine::GameObject& object, const std::vector<SceneSOPtr>& scenes,
                         const std::string& dataFolder) {
  auto* manager = object.AddComponent<NetworkSessionManager>();
  manager->runnerTemplate = RunnerTemplate(dataFolder);
  manager->loadGameScene = scene_wiring::Asset(scenes, Scenes::Game);
  manager->loadMainMenuScene = scene_wiring::Asset(scenes, Scenes::MainMenu);
  manager->loadMainMenu.sceneToLoad = orvan::SceneLoad::Additive(manager->loadMainMenuScene);
  // A session that fails or ends abnormally closes what only makes sense inside it.
  manager->networkFailUnloadScenes =
      engine::Ref<orvan::UnloadScene>(scene_wiring::Unload(object, scenes, {Scenes::Game, Scenes::GameOptions}));
  manager->returnToMenuUnloadScenes =
      engine::Ref<orvan::UnloadScene>(scene_wiring::Unload(object, scenes, {Scenes::CreateRoom, Scenes::Lobby, Scenes::UserName}));
  BuildFailurePanel(*manager, scenes);
}

// The achievement manager after its sources, so the items it names are known: the root is the
// source of streaks, games and crates, the item manager of found items, the outfit manager of
// items put on. The games service, the source of licks, is not in the build yet; its kind stays
// unbound with a warning.
void BuildAchievementManager(engine::GameObject& root, engine::GameObject& items, engine::GameObject& outfit,
                             engine::GameObject& social, const std::string& dataFolder) {
  achievements::RegisterZorpAchievementKinds();
  auto* manager = engine::GameObject::Create("ZorpAchievementManager", &root.transform())
                      ->AddComponent<achievements::ZorpAchievementManager>();
  manager->allAchievements = {orvan::LoadAllAchievements(data_files::In(dataFolder, data_files::kAchievements))};
  const engine::Ref<engine::GameObject> rootRef(&root), itemsRef(&items);
  manager->winStreakObservableObj = rootRef;
  manager->gamesObservableObj = rootRef;
  manager->cratesObservableObj = rootRef;
  manager->exploreObservableObj = itemsRef;
  manager->customisationObservableObj = engine::Ref<engine::GameObject>(&outfit);
  manager->licksObservableObj = engine::Ref<engine::GameObject>(&social);
}

// Text in the game's rounded face where the setup script installed it; DejaVu otherwise.
void UseGameFont(engine::World& world) {
  constexpr const char* kGameFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
  std::error_code ignored;
  if (std::filesystem::exists(kGameFont, ignored)) engine::render::RenderWorld::Of(world).SetFont(kGameFont, 48);
}

// The persistent scene: the loading controller with the scene registry, the root game manager
// with its managers (in the start-up table's order, as far as they exist), the audio service,
// the front-end hub.
void BuildPersistent(const std::vector<SceneSOPtr>& scenes, const std::string& dataFolder) {
  UseGameFont(engine::World::Current());
  engine::GameObject* control = engine::GameObject::Create("LoadingControl");
  BuildLoadingPanel(*control->AddComponent<orvan::LoadingControl>());
  control->AddComponent<orvan::SceneInitialisation>()->scenes = scenes;

  engine::GameObject* root = engine::GameObject::Create("GameManager");
  root->AddComponent<GameManager>();
  engine::GameObject::Create("InitialiseCloudServices", &root->transform())->AddComponent<orvan::InitialiseCloudServices>();
  BuildSessionManager(*engine::GameObject::Create("NetworkSessionManager", &root->transform()), scenes, dataFolder);
  engine::GameObject* items = engine::GameObject::Create("ZorpItemManager", &root->transform());
  items->AddComponent<ZorpItemManager>()->LoadGroups(dataFolder);
  // The catalogue first: its lookups are set up in the owned items' immediate step.
  engine::GameObject::Create("ShopManager", &root->transform())->AddComponent<customisation::ShopManager>()->shop =
      customisation::ShopSO::LoadFile(data_files::In(dataFolder, data_files::kShop));
  engine::GameObject* outfit = engine::GameObject::Create("CustomisationManager", &root->transform());
  outfit->AddComponent<customisation::CustomisationManager>();
  // The ad-mediation start holds Ready back until the terms are accepted: the session manager and
  // the items start before it, so the menus work while the gate asks.
  engine::GameObject::Create("AdManager", &root->transform())->AddComponent<AdManager>();
  engine::GameObject::Create("AdMediationManager", &root->transform())->AddComponent<AdMediationManager>()->LoadConfig(dataFolder);
  engine::GameObject* social = engine::GameObject::Create("SocialManager", &root->transform());
  social->AddComponent<SocialManager>()->LoadConfig(dataFolder);
  engine::GameObject::Create("ZorpReviewManager", &root->transform())->AddComponent<ZorpReviewManager>()->LoadConfig(dataFolder);
  engine::GameObject::Create("HighestStreakReporter", &root->transform())->AddComponent<HighestStreakReporter>()->leaderboardId =
      engine::services::CloudConfig::Load(dataFolder).leaderboardId;
  BuildAchievementManager(*root, *items, *outfit, *social, dataFolder);
  engine::GameObject::Create("ThemeColourManager", &root->transform())
      ->AddComponent<theme_colours::ThemeColourManager>()
      ->_themesSO = theme_colours::ThemesSO::Load(data_files::In(dataFolder, data_files::kThemes));

  BuildViewAndInput(dataFolder);
  BuildAudio(dataFolder);
  BuildLoadingOverlay();

  // The developer overlay stays dormant: nothing binds its toggle; the root uses its restart hook.
  engine::GameObject* developer = engine::GameObject::Create("DeveloperSettings");
  auto* devSettings = developer->AddComponent<orvan::DeveloperSettings>();
  devSettings->SettingsControls = orvan::LoadInputAsset(dataFolder, "SettingsInputControls");
  devSettings->gameGraphicSettings = engine::Ref<orvan::GameGraphicSettings>(developer->AddComponent<orvan::GameGraphicSettings>());

  auto scene = [&](SceneName name) { return scene_wiring::Asset(scenes, name); };
  Game* hub = engine::GameObject::Create("Game")->AddComponent<Game>();
  hub->sceneListeners = {scene(Scenes::PrivacyGate), scene(Scenes::MainMenu), scene(Scenes::Game), scene(Scenes::Lobby), scene(Scenes::CreateRoom),
                         scene(Scenes::Win),         scene(Scenes::Lose),     scene(Scenes::Tie),  scene(Scenes::Customise),
                         scene(Scenes::Compendium), scene(Scenes::GameOptions), scene(Scenes::Leaderboard),
                         scene(Scenes::RewardedAdConfirmation), scene(Scenes::InGameMenu)};
  hub->_gameStates = {
      // Before the results: the confirmation lies over a results scene.
      {State::RewardedAdConfirmation, {scene(Scenes::RewardedAdConfirmation)}, {}},
      {State::Scores, {scene(Scenes::Win)}, {}},
      {State::Scores, {scene(Scenes::Lose)}, {}},
      {State::Scores, {scene(Scenes::Tie)}, {}},
      // The in-game menu lies over the match, also over its options step.
      {State::InGameMenu, {scene(Scenes::Game), scene(Scenes::InGameMenu)}, {}},
      {State::CreateGameOptions, {scene(Scenes::Game), scene(Scenes::GameOptions)}, {}},
      {State::Game, {scene(Scenes::Game)}, {}},
      {State::MainMenu, {scene(Scenes::MainMenu)}, {scene(Scenes::Game)}},
      {State::Lobby, {scene(Scenes::Lobby)}, {scene(Scenes::Game)}},
      {State::CreateOrJoin, {scene(Scenes::CreateRoom)}, {scene(Scenes::Game)}},
      {State::Customise, {scene(Scenes::Customise)}, {scene(Scenes::Game)}},
      {State::ItemCompendium, {scene(Scenes::Compendium)}, {scene(Scenes::Game)}},
      {State::Leaderboard, {scene(Scenes::Leaderboard)}, {scene(Scenes::Game)}},
      {State::Empty, {}, {scene(Scenes::MainMenu), scene(Scenes::Game)}},
  };

  // Menu music across the front-end screens; it keeps playing between two of them.
  engine::GameObject* music = engine::GameObject::Create("MenuMusic");
  auto* track = music->AddComponent<orvan::Play2DSFX>();
  track->audioInfo = {orvan::AudioType::Music, "music_menu", true, 1.0f, 1.0f, 0.0f, false};
  auto* musicState = music->AddComponent<MusicState>();
  musicState->musicSFX = engine::Ref<orvan::OrvanAudioBehaviour>(track);
  musicState->gameStatesForMusic = {State::MainMenu, State::Lobby, State::CreateOrJoin, State::Customise,
                                    State::Leaderboard, State::ItemCompendium};

  // The stored settings: music switches, track and volumes once the root is ready; the locales.
  engine::GameObject* settings = engine::GameObject::Create("Settings");
  settings->AddComponent<AudioController>()->musicTracks = settings_content::MusicTracks();
  auto* localisation = settings->AddComponent<engine::ui::LocalisationStarter>();
  localisation->locales = engine::ui::Localisation::LoadLocales(dataFolder);
  localisation->systemPreferred = engine::ui::Localisation::SystemPreferredLocale();
}

}  // namespace

std::vector<engine::SceneBuildEntry> BuildList(const std::string& dataFolder) {
  const std::vector<SceneSOPtr> scenes = SceneCatalogue::Load(data_files::In(dataFolder, data_files::kScenes));
  return {
      {Scenes::Persistent.str(), [scenes, dataFolder](engine::Scene&) { BuildPersistent(scenes, dataFolder); }},
      {Scenes::PrivacyGate.str(), [scenes](engine::Scene&) { BuildPrivacyGate(scenes); }},
      {Scenes::MainMenu.str(), [scenes, dataFolder](engine::Scene&) { BuildMainMenu(scenes, dataFolder); }},
      {Scenes::Compendium.str(), [scenes, dataFolder](engine::Scene&) { BuildCompendium(scenes, dataFolder); }},
      {Scenes::Game.str(), [scenes, dataFolder](engine::Scene&) { BuildGameScene(scenes, dataFolder); }},
      {Scenes::UserName.str(), [scenes](engine::Scene&) { BuildUserName(scenes); }},
      {Scenes::CreateRoom.str(), [scenes](engine::Scene&) { BuildCreateRoom(scenes); }},
      {Scenes::Lobby.str(), [scenes](engine::Scene&) { BuildLobby(scenes); }},
      {Scenes::GameOptions.str(), [](engine::Scene&) { BuildGameOptionsScene(); }},
      {Scenes::Win.str(), [scenes](engine::Scene&) { BuildResultsScene(scenes, ResultsKind::Win); }},
      {Scenes::Lose.str(), [scenes](engine::Scene&) { BuildResultsScene(scenes, ResultsKind::Lose); }},
      {Scenes::Tie.str(), [scenes](engine::Scene&) { BuildResultsScene(scenes, ResultsKind::Tie); }},
      {Scenes::Customise.str(), [scenes](engine::Scene&) { BuildDressingRoom(scenes); }},
      {Scenes::Leaderboard.str(), [scenes, dataFolder](engine::Scene&) { BuildLeaderboard(scenes, dataFolder); }},
      {Scenes::RewardedAdConfirmation.str(), [scenes](engine::Scene&) { BuildRewardedAdConfirmation(scenes); }},
      {Scenes::Settings.str(), [scenes, dataFolder](engine::Scene&) { BuildSettings(scenes, dataFolder); }},
      {Scenes::InGameMenu.str(), [scenes](engine::Scene&) { BuildInGameMenu(scenes); }},
  };
}

void InstallScenes(engine::World& world, const std::string& dataFolder) {
  world.scenes().SetBuildList(BuildList(dataFolder));
  RegisterMatchTemplates(dataFolder);
}

}  // namespace zorp
