/*
 * Signs in with the saved token when there is one, otherwise anonymously, and then saves the token
 * the client holds. SignIn is the shared entrance and SignInOnce does the work. The save is the
 * only link between runs: each access builds a short-lived store object and loads or saves through
 * it.
 */
#include "game/meta/leaderboard/cloud_sign_in.h"

#include <optional>

#include "platform/engine/base/log.h"
#include "platform/engine/world_local.h"
#include "platform/services/cloud_leaderboards.h"

namespace zorp {

namespace {

constexpr orvan::DataConfig kScrambled{true};

std::string KeptToken() {
  CloudSignIn store;
  return store.Load(kScrambled).loadSuccess ? store.IGetAttributes().refreshToken : std::string();
}

}  // namespace

// The sign-in under way in this world, if any.
const engine::WorldLocal<std::optional<engine::Future<void>>> gUnderWay;

engine::Future<void> CloudSignIn::SignIn() {
  std::optional<engine::Future<void>>& underWay = *gUnderWay;
  // Only an unfinished attempt is shared. A finished one is replaced by a new attempt, which ends
  // at once if the client is signed in.
  if (underWay && !underWay->IsDone()) return *underWay;
  underWay = SignInOnce();
  return *underWay;
}

engine::Future<void> CloudSignIn::SignInOnce() {
  engine::services::ICloudLeaderboards& cloud = engine::services::CloudLeaderboards();
  if (cloud.IsSignedIn()) co_return;
  const std::string kept = KeptToken();
  // C++ forbids co_await inside a catch handler, so this flag carries a refusal out to the
  // anonymous sign-in below.
  bool signedIn = false;
  if (!kept.empty()) {
    try {
      engine::Future<void> again = cloud.SignInWithRefreshToken(kept);
      co_await again;
      signedIn = true;
    } catch (const engine::TaskFailureError& failure) {
      // An unreachable service fails the anonymous sign-in too; only a refused token is dropped.
      if (failure.failure().kind != engine::services::kCloudRefused) throw;
      engine::Log::Warning("The kept cloud sign-in was refused; signing in as a new player");
    }
  }
  if (!signedIn) {
    engine::Future<void> anonymous = cloud.SignInAnonymously();
    co_await anonymous;
  }
  KeepToken();
}

void CloudSignIn::KeepToken() {
  const std::string token = engine::services::CloudLeaderboards().RefreshToken();
  // An empty token never overwrites the kept one, and an unchanged token costs no write.
  if (token.empty() || token == KeptToken()) return;
  CloudSignIn store;
  store.ISetAttributes({token});
  store.Save(kScrambled);
}

}  // namespace zorp
