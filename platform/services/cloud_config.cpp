/*
 * Turns the cloud settings file into a CloudConfig whose address, timeouts and board id have
 * passed a check. Load reads the text and FromText parses it, then tests member by member, so one
 * bad value falls back to its default without discarding the others.
 */
#include "platform/services/cloud_config.h"

#include <cmath>

#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/json.h"

namespace engine::services {
namespace {

// Adds the JSON field list to CloudConfig without putting it in the header; FromText copies the
// plain CloudConfig part back out.
struct CloudConfigRecord : CloudConfig {
  static constexpr auto Fields() {
    return std::make_tuple(Field("baseUrl", &CloudConfig::baseUrl),
                           Field("connectTimeoutSeconds", &CloudConfig::connectTimeoutSeconds),
                           Field("requestTimeoutSeconds", &CloudConfig::requestTimeoutSeconds),
                           Field("hostWhenAbsent", &CloudConfig::hostWhenAbsent),
                           Field("leaderboardId", &CloudConfig::leaderboardId));
  }
};

// Rejects NaN and infinity as well as 0 and negatives; 120 itself is still accepted.
bool IsTimeout(double seconds) { return std::isfinite(seconds) && seconds > 0.0 && seconds <= 120.0; }

}  // namespace

CloudConfig CloudConfig::FromText(const std::string& text) {
  const CloudConfig defaults;
  const std::optional<CloudConfigRecord> read = json::FromText<CloudConfigRecord>(text);
  // Without a parsed record there is nothing to check member by member, so the defaults are
  // returned whole.
  if (!read) {
    Log::Warning("cloud config: not a JSON object; using the defaults");
    return defaults;
  }
  CloudConfig config = *read;
  const bool http = config.baseUrl.starts_with("http://") || config.baseUrl.starts_with("https://");
  if (!http || config.baseUrl.size() > 512) {
    Log::Warning("cloud config: baseUrl must be an http:// or https:// address; using " + defaults.baseUrl);
    config.baseUrl = defaults.baseUrl;
  }
  if (!IsTimeout(config.connectTimeoutSeconds)) {
    Log::Warning("cloud config: connectTimeoutSeconds must lie in (0, 120]");
    config.connectTimeoutSeconds = defaults.connectTimeoutSeconds;
  }
  if (!IsTimeout(config.requestTimeoutSeconds)) {
    Log::Warning("cloud config: requestTimeoutSeconds must lie in (0, 120]");
    config.requestTimeoutSeconds = defaults.requestTimeoutSeconds;
  }
  if (config.leaderboardId.empty() || config.leaderboardId.size() > 64) {
    Log::Warning("cloud config: leaderboardId must be 1 to 64 characters");
    config.leaderboardId = defaults.leaderboardId;
  }
  return config;
}

CloudConfig CloudConfig::Load(const std::filesystem::path& dataFolder) {
  const std::optional<std::string> text = FileSystem::ReadAllText(dataFolder / kFile);
  // A file that cannot be read gives the defaults without a warning from here.
  return text ? FromText(*text) : CloudConfig();
}

}  // namespace engine::services
