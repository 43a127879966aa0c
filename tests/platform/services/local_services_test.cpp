// The app's installation of the services from the shipped config files.
#include "platform/services/local_services.h"

#include <gtest/gtest.h>

#include "platform/engine/test_driver.h"
#include "platform/services/http_cloud_leaderboards.h"
#include "platform/services/local_ad_mediation.h"
#include "platform/services/local_games_service.h"
#include "platform/services/local_review_flow.h"

namespace engine::services {
namespace {

// The driver comes before the installation because the services belong to the world it sets up.
TEST(LocalServices, EachWorldGetsTheStandInsScriptedByTheDataFolder) {
  TestDriver driver;
  InstallLocalServices(ZORP_SOURCE_DIR "/data");
  // The cast gives null if some other implementation was installed, and the assertion then stops
  // the test before ads is used.
  auto* ads = dynamic_cast<LocalAdMediation*>(&AdMediation());
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->script().initialise.delaySeconds, 0.5) << "the script comes from config/ads.json";
  EXPECT_NE(dynamic_cast<LocalGamesService*>(&GamesService()), nullptr);
  EXPECT_NE(dynamic_cast<LocalReviewFlow*>(&ReviewFlow()), nullptr);
  EXPECT_NE(dynamic_cast<HttpCloudLeaderboards*>(&CloudLeaderboards()), nullptr);

  TestDriver other;  // another world keeps its own
  // The first driver is still in scope, so the two addresses belong to objects that exist side by
  // side.
  EXPECT_NE(&AdMediation(), static_cast<IAdMediation*>(ads));
}

}  // namespace
}  // namespace engine::services
