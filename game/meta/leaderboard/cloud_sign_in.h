#pragma once
// CloudSignIn: the game's sign-in to the cloud leaderboard, kept between runs.
//
// The refresh token of the last sign-in is kept scrambled in the save folder ("Zorp/cloudSignIn"),
// so a returning player signs in as the same player (and their best keeps improving one row)
// instead of as a new anonymous player every run. SignIn tries the kept token first and falls
// back to an anonymous sign-in when the service no longer knows it. The token changes with every
// refresh, so KeepToken runs after every request. Deleting the save forgets the player.
#include <string>

#include "platform/engine/data/json.h"
#include "platform/engine/task.h"
#include "toolkit/foundation/save/orvan_save_asset.h"

namespace zorp {

struct CloudSignInRecord {
  std::string refreshToken;
  static constexpr auto Fields() { return std::make_tuple(engine::Field("refreshToken", &CloudSignInRecord::refreshToken)); }
};

class CloudSignIn : public orvan::IOrvanSaveAsset<CloudSignInRecord> {
 public:
  // Completes signed in, or faults with the service's failure. Does nothing when signed in; a
  // sign-in already under way is shared, so two callers never make two new players.
  static engine::Future<void> SignIn();
  // Saves the client's current refresh token when it differs from the kept one.
  static void KeepToken();

  CloudSignInRecord IGetAttributes() const override { return record_; }
  void ISetAttributes(CloudSignInRecord record) override { record_ = std::move(record); }
  std::string ISaveID() const override { return "cloudSignIn"; }
  std::string ISubFolder() const override { return "Zorp"; }

 private:
  static engine::Future<void> SignInOnce();
  CloudSignInRecord record_;
};

}  // namespace zorp
