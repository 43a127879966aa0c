#pragma once
// What the outfit tests do with a harness client: give it a saved outfit before it starts, read
// its outfit record back, and open the dressing room from the main menu.
#include <filesystem>
#include <string>

#include "game/match/spine/loading_screen_behaviour.h"
#include "game/meta/customisation/shop_ui_manager.h"
#include "platform/engine/data/files.h"
#include "tests/game/scenes/front_end_steps.h"
#include "toolkit/foundation/save/encryption_utility.h"

namespace zorp::testing {

// The outfit a client finds at its start, scrambled as the game saves it.
inline void SavedOutfit(GameClient& c, const std::string& json) {
  const std::filesystem::path folder = c.folder() / "OrvanSave" / "user";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(engine::FileSystem::WriteAllText(folder / "character.json",
                                               "\xEF\xBB\xBF" + orvan::EncryptionUtility::Encrypt(json)));
}

inline std::string OutfitRecord(GameClient& c) {
  return c.ReadRecord("user", "character", orvan::DataConfig{true}).value_or("no record");
}

inline bool MenuOpen(GameClient& c) {
  MainMenuUI* menu = Find<MainMenuUI>(c);
  return menu && c.In([&] { return menu->IsShowingMenu(); });
}

// The loading overlay has faded out and takes no more pointer presses.
inline bool OverlayAway(GameClient& c) {
  return c.In([] {
    LoadingScreenBehaviour* overlay = LoadingScreenBehaviour::Instance->Get();
    return !overlay || (!overlay->fadeIn && overlay->group->alpha <= 0.0f);
  });
}

// From the open main menu into the dressing room, until its first preview is shown and the
// loading overlay is gone.
inline customisation::ShopUIManager* OpenDressingRoom(GameHarness& game, GameClient& c) {
  MainMenuUI* menu = OpenMainMenu(game, c);
  if (!menu) return nullptr;
  Press(c, menu->_customiseButton.Get());
  customisation::ShopUIManager* room = nullptr;
  EXPECT_TRUE(RunUntil(game, [&] {
    room = Find<customisation::ShopUIManager>(c);
    return room && c.In([&] { return room->previewShown(); }) && OverlayAway(c);
  }));
  return room;
}

}  // namespace zorp::testing
