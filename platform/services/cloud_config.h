#pragma once
// Where the cloud leaderboard service is and how long to wait for it: data/config/cloud.json.
//   {"baseUrl": "http://127.0.0.1:27710", "connectTimeoutSeconds": 3, "requestTimeoutSeconds": 5,
//    "hostWhenAbsent": true, "leaderboardId": "Zorp_Leaderboard"}
// A missing file keeps every default; a member of the wrong type or out of range keeps its
// default and is logged.
#include <filesystem>
#include <string>

namespace engine::services {

struct CloudConfig {
  std::string baseUrl = "http://127.0.0.1:27710";
  double connectTimeoutSeconds = 3.0;
  double requestTimeoutSeconds = 5.0;
  // When the base URL is this machine's loopback address and nothing answers there, the game
  // hosts the service itself (its database in the persistent data folder).
  bool hostWhenAbsent = true;
  // The board the leaderboard screen shows.
  std::string leaderboardId = "Zorp_Leaderboard";

  static constexpr const char* kFile = "config/cloud.json";  // below the data folder
  static CloudConfig Load(const std::filesystem::path& dataFolder);
  static CloudConfig FromText(const std::string& text);
};

}  // namespace engine::services
