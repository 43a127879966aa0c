// The dressing room before the game is ready: nothing is shown and the arrows do nothing, so no
// outfit change can happen against an outfit that has not been loaded.
#include "tests/game/meta/customisation/customisation_fixture.h"

#include "game/meta/customisation/shop_ui_manager.h"

namespace zorp::customisation::testing {
namespace {

using DressingRoomBeforeReady = CustomisationTest;

TEST_F(DressingRoomBeforeReady, ShowsNothingAndTheArrowsDoNothing) {
  UseGameCatalogue();
  StartOutfit();
  int events = 0;
  ShopUIManager::assignItem->Subscribe([&](const ItemPtr&) { ++events; });
  ShopUIManager::onOutfitChanged->Subscribe([&](CustomisationType) { ++events; });
  auto* room = engine::GameObject::Create("DressingRoom")->AddComponent<ShopUIManager>();
  driver_.StepFrames(5);  // no root game manager here: the game never becomes ready
  EXPECT_FALSE(room->previewShown());
  room->CycleRight();
  room->CycleLeft();
  EXPECT_EQ(room->currentIndex(), 0);
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(std::filesystem::exists(RecordFile("user", "character")));
}

}  // namespace
}  // namespace zorp::customisation::testing
