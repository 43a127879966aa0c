#pragma once
// Every scene of the game's build list by name: the one place a scene's name is written. Load and
// unload targets take a SceneName, so a misspelt screen does not compile; a test holds this list
// and data/scenes/scenes.json to each other both ways, and builds every scene to check that each
// target resolves.
#include <array>
#include <string>
#include <string_view>

namespace zorp {

class SceneName {
 public:
  constexpr std::string_view view() const { return name_; }
  std::string str() const { return std::string(name_); }
  constexpr bool operator==(const SceneName&) const = default;

 private:
  friend struct Scenes;
  explicit constexpr SceneName(std::string_view name) : name_(name) {}
  std::string_view name_;
};

struct Scenes {
  static constexpr SceneName Persistent{"Persistent"};
  static constexpr SceneName PrivacyGate{"PrivacyGate"};
  static constexpr SceneName MainMenu{"MainMenu"};
  static constexpr SceneName Compendium{"Compendium"};
  static constexpr SceneName Game{"Game"};
  static constexpr SceneName UserName{"UserName"};
  static constexpr SceneName CreateRoom{"CreateRoom"};
  static constexpr SceneName Lobby{"Lobby"};
  static constexpr SceneName GameOptions{"GameOptions"};
  static constexpr SceneName Win{"Win"};
  static constexpr SceneName Lose{"Lose"};
  static constexpr SceneName Tie{"Tie"};
  static constexpr SceneName Customise{"Customise"};
  static constexpr SceneName Leaderboard{"Leaderboard"};
  static constexpr SceneName RewardedAdConfirmation{"RewardedAdConfirmation"};
  static constexpr SceneName Settings{"Settings"};

  static constexpr std::array All{Persistent, PrivacyGate, MainMenu,    Compendium, Game,
                                  UserName,   CreateRoom,  Lobby,       GameOptions, Win,
                                  Lose,       Tie,         Customise,   Leaderboard, RewardedAdConfirmation,
                                  Settings};
};

}  // namespace zorp
