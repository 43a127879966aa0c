#pragma once
// A world with its own save folder, the game's catalogue (or one given as text) initialised as
// the owned-items manager does in its immediate step, and readers of the scrambled records.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/meta/customisation/customisation_manager.h"
#include "game/meta/customisation/shop.h"
#include "game/meta/customisation/shop_manager.h"
#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"
#include "platform/engine/test_driver.h"
#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"
#include "tests/platform/engine/data/temporary_folder.h"
#include "toolkit/foundation/save/encryption_utility.h"

namespace zorp::customisation::testing {

inline std::string CatalogueFile() { return std::string(ZORP_SOURCE_DIR) + "/data/customisation/shop.json"; }

class CustomisationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = engine::FileSystem::SetDefault(std::make_shared<engine::FileSystem>(data_.path()));
    previousSink_ = engine::Log::SetSink([this](const engine::LogEntry& entry) { logs_.push_back(entry); });
    // The game's sprites, and a frame that completes sprite loads.
    engine::render::RenderSettings settings;
    settings.spriteFolder = std::string(ZORP_SOURCE_DIR) + "/data/sprites";
    engine::render::Rendering::Install(driver_.world(), std::make_unique<engine::render::HeadlessBackend>(320, 180),
                                       settings);
  }
  void TearDown() override {
    engine::Log::SetSink(previousSink_);
    engine::FileSystem::SetDefault(previous_);
  }

  // The game's catalogue, initialised.
  std::shared_ptr<ShopSO> UseGameCatalogue() { return Use(ShopSO::LoadFile(CatalogueFile())); }
  std::shared_ptr<ShopSO> Use(std::shared_ptr<ShopSO> shop) {
    shop->Init();
    return shop;
  }
  static ItemPtr Item(const std::string& uniqueID) {
    ItemPtr item;
    EXPECT_TRUE(ShopSO::TryGetItem(uniqueID, item)) << uniqueID;
    return item;
  }
  static GroupPtr Group(CustomisationType type) {
    GroupPtr group;
    EXPECT_TRUE(ShopSO::TryGetItemGroup(type, group));
    return group;
  }

  std::filesystem::path RecordFile(const std::string& sub, const std::string& id) const {
    return data_.path() / "OrvanSave" / sub / (id + ".json");
  }
  // A scrambled record's JSON, nullopt when there is no file.
  std::optional<std::string> Record(const std::string& sub, const std::string& id) const {
    auto text = engine::FileSystem::ReadAllText(RecordFile(sub, id));
    if (!text) return std::nullopt;
    if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return orvan::EncryptionUtility::Decrypt(*text);
  }
  void WriteRecord(const std::string& sub, const std::string& id, const std::string& json) {
    ASSERT_TRUE(engine::FileSystem::CreateDirectories(RecordFile(sub, id).parent_path()));
    ASSERT_TRUE(engine::FileSystem::WriteAllText(RecordFile(sub, id), orvan::EncryptionUtility::Encrypt(json)));
  }
  void WriteRaw(const std::string& sub, const std::string& id, const std::string& text) {
    ASSERT_TRUE(engine::FileSystem::CreateDirectories(RecordFile(sub, id).parent_path()));
    ASSERT_TRUE(engine::FileSystem::WriteAllText(RecordFile(sub, id), text));
  }
  bool Logged(engine::LogLevel level, const std::string& fragment) const {
    for (const auto& entry : logs_)
      if (entry.level == level && entry.text.find(fragment) != std::string::npos) return true;
    return false;
  }
  int CountLogged(const std::string& fragment) const {
    int n = 0;
    for (const auto& entry : logs_) n += entry.text.find(fragment) != std::string::npos;
    return n;
  }

  // The outfit manager on an object of its own, its start step run to the end.
  CustomisationManager& StartOutfit() {
    engine::GameObject* object = engine::GameObject::Create("CustomisationManager");
    auto* manager = object->AddComponent<CustomisationManager>();
    manager->StartRoutine(manager->StartInit());
    driver_.Step();
    return *manager;
  }

  // The owned-items manager with the game's catalogue: its immediate step runs as it is added,
  // its start step when `start` is set.
  ShopManager& AddShop(bool start = true) {
    engine::GameObject* object = engine::GameObject::Create("ShopManager");
    object->SetActive(false);
    auto* manager = object->AddComponent<ShopManager>();
    manager->shop = ShopSO::LoadFile(CatalogueFile());
    object->SetActive(true);
    if (start) {
      manager->StartRoutine(manager->StartInit());
      driver_.Step();
    }
    return *manager;
  }
  void Restart(engine::Component& manager) {
    engine::Object::Destroy(&manager.gameObject());
    driver_.Step();
  }

  engine::testing::TemporaryFolder data_;
  std::shared_ptr<engine::FileSystem> previous_;
  engine::LogSink previousSink_;
  std::vector<engine::LogEntry> logs_;
  engine::TestDriver driver_;
};

}  // namespace zorp::customisation::testing
