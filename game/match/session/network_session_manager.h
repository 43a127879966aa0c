#pragma once
// NetworkSessionManager: the one way from the front end to the session service. It owns the
// current runner, turns quick play, creating a room and joining a listed room into one session
// start, lists the open sessions for the lobby, keeps the matchmaking region and shows the
// connection-failure panel when a session fails to start, ends abnormally or loses a player.
#include <array>
#include <functional>
#include <string>

#include "platform/engine/core.h"
#include "platform/net/client/network_runner.h"
#include "platform/ui/graphic.h"
#include "toolkit/foundation/managers/base_manager.h"
#include "toolkit/interface/scenes/scene_components.h"
#include "toolkit/interface/scenes/scene_load.h"
#include "toolkit/interface/ui/orvan_ui_base.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace zorp {

class NetworkSessionManager : public orvan::BaseManager {
 public:
  struct GameSettings {
    std::string sessionName;  // empty: the service chooses
    bool privateAccess = false;
    bool isQuickPlay = false;
    bool isCustomGame = false;
    std::string region;
    std::string appVersion;
  };
  // Answers a create or join request: success, and the shutdown reason's name (or what failed).
  using SessionCallback = std::function<void(bool success, const std::string& message)>;

  static constexpr const char* quick_play_Key = "quick_play";
  static constexpr const char* custom_game_Key = "custom_game";
  static constexpr const char* private_access_Key = "private_access";
  static constexpr const char* kRegionPreference = "matchmakingRegion";
  static constexpr const char* kMissingGameScene = "GameSceneMissing";

  // The current runner; replaced by every start and every listing.
  static engine::WorldLocal<engine::Ref<engine::net::NetworkRunner>> Runner;

  // ---- authored ----
  engine::Template runnerTemplate;
  engine::Ref<orvan::OrvanUIPanel> connectionFailedPanel;
  engine::Ref<engine::ui::Text> connectionFailText;
  // A line under the reason's name that tells the player what it means.
  engine::Ref<engine::ui::Text> connectionFailHint;
  engine::Ref<engine::ui::Text> connectionFailTitle;  // each failure has its own title
  engine::Ref<orvan::OrvanUIButton> connectionFailOkayButton;
  orvan::SceneSOPtr loadGameScene;
  orvan::SceneSOPtr loadMainMenuScene;
  orvan::SceneLoadOperation loadMainMenu;
  engine::Ref<orvan::UnloadScene> networkFailUnloadScenes;
  // The front-end screens that the OK button closes on its way back to the main menu.
  engine::Ref<orvan::UnloadScene> returnToMenuUnloadScenes;

  std::string currentRegion;
  const std::array<std::string, 6> availableRegions{"", "eu", "us", "usw", "sa", "asia"};

  // The manager in the loaded scenes (inactive ones included), or null.
  static NetworkSessionManager* Find(engine::World& world);

  void AwakeInit() override;
  engine::Routine StartInit() override;

  void OnQuickJoinPressed();
  void OnCreateGamePressed(const std::string& roomName, bool privateAccess, SessionCallback callback);
  void OnJoinPressed(const std::string& roomName, SessionCallback callback);
  void StartSession(GameSettings settings, SessionCallback callback);
  // True from a start request until its answer: a second request meanwhile is refused.
  bool starting() const { return starting_; }

  bool listingSessions() const { return listingSessions_; }
  void SetListingSessions(bool value) { listingSessions_ = value; }
  void ListSessions();
  void ListAllSessions();
  void ResetNetworkRunner();

  // 0 to 5; any other choice means the best region.
  void OnChangeRegion(int choice);
  // The build index of a scene by name, or -1 (logged) when the build has no such scene.
  static int BuildIndex(const std::string& targetSceneName);

  // What a failure text means to a player.
  static std::string FailureHint(const std::string& failure);
  static std::string FailureTitle(const std::string& failure);

  void ShowShutdown(engine::net::ShutdownReason reason);
  void ShowShutdown();
  void ShowPlayerLeft(const std::string& text);
  void ConnectionFailedOkayClicked();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowFailure(const std::string& text, bool closeScenes);
  void Finish(uint64_t start, bool ok, const std::string& message, const SessionCallback& callback);
  engine::Routine RegionRoutine();

  bool listingSessions_ = false;
  bool starting_ = false;
  uint64_t startCount_ = 0;
  engine::SubscriptionId stateSubscription_ = 0;
};

}  // namespace zorp
