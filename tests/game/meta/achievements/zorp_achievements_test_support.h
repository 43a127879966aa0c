/*
 * Builds the small scene the achievement tests run in and gives them the handles to drive it.
 * SetUp creates the sources and items; a test then builds achievements with Make, hands them to
 * MakeManager and steps driver_ so that the start routine can load the records and bind them.
 * After that, reports go in through TestSources or Item, and results come out of the records, the
 * observer lists, the count of writes and the saved file. A file to be read at the start has to be
 * written before the manager is started.
 */
#pragma once
// The game's achievement manager over test sources: a source object for streaks, games, crates,
// licks and items put on, the real item manager (found items) over a small group, and a temporary data folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/match/items/zorp_item_manager.h"
#include "game/meta/achievements/zorp_achievement_manager.h"
#include "game/meta/customisation/customisation_item.h"
#include "platform/engine/test_driver.h"
#include "tests/toolkit/foundation/save/save_test_support.h"

namespace zorp::achievements::testing {

// One component stands in for five separate sources. Its lists are public so that tests can count
// who is bound; they hold plain pointers and own nothing.
class TestSources : public engine::Component,
                    public IWinStreak_Observable,
                    public IGames_Observable,
                    public ICrates_Observable,
                    public ILicks_Observable,
                    public ICustomisation_Observable {
 public:
  std::vector<IWinStreak_Observer*> streak;
  std::vector<IGames_Observer*> games;
  std::vector<ICrates_Observer*> crates;
  std::vector<ILicks_Observer*> licks;
  std::vector<ICustomisation_Observer*> outfit;
  IWinStreak_Observable* WinStreakObservable() override { return this; }
  std::vector<IWinStreak_Observer*>& IObservers() override { return streak; }
  IGames_Observable* GamesObservable() override { return this; }
  std::vector<IGames_Observer*>& IGamesObservers() override { return games; }
  ICrates_Observable* CratesObservable() override { return this; }
  std::vector<ICrates_Observer*>& ICratesObservers() override { return crates; }
  ILicks_Observable* LicksObservable() override { return this; }
  std::vector<ILicks_Observer*>& ILicksObservers() override { return licks; }
  ICustomisation_Observable* CustomisationObservable() override { return this; }
  std::vector<ICustomisation_Observer*>& ICustomisationObservers() override { return outfit; }

  // All five bases have a NotifyObservers, so each helper names the base whose observers it means.
  void Streak(int s) { IWinStreak_Observable::NotifyObservers(s); }
  void Game(bool won) { IGames_Observable::NotifyObservers(won); }
  void Crate() { ICrates_Observable::NotifyObservers(); }
  void Licks(int n) { ILicks_Observable::NotifyObservers(n); }
  void PutOn(const std::string& hatID) {
    // The hat lives only for the duration of this call, so an observer may read it but must not
    // keep a reference to it.
    customisation::HatItemSO hat;
    hat.itemID = hatID;
    ICustomisation_Observable::NotifyObservers(hat);
  }
};

class CountingManager : public ZorpAchievementManager {
 public:
  // Mutable because Save is const and still has to count.
  mutable int writes = 0;
  void Save() const override {
    ++writes;
    // The real save still runs, so tests can compare the file as well as the count.
    ZorpAchievementManager::Save();
  }
};

template <class T>
std::shared_ptr<T> Make(const std::string& id) {
  // Sets only the id and the name; the requirement keeps the defaults of its type unless the test
  // changes it.
  auto a = std::make_shared<T>();
  a->id = id;
  a->achievementName = id;
  return a;
}

class ZorpAchievementFixture : public orvan::testing::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    MakeSources();
  }

  // Fresh sources and items (a case that runs several times destroys the old ones first).
  void MakeSources() {
    sourcesObject_ = engine::GameObject::Create("Sources");
    sources_ = sourcesObject_->AddComponent<TestSources>();
    itemsObject_ = engine::GameObject::Create("Items");
    items_ = itemsObject_->AddComponent<ZorpItemManager>();
    group_ = std::make_shared<ZorpItemGroupSO>();
    for (const char* id : {"a", "b", "c", "d", "e"}) {
      auto item = std::make_shared<ZorpItemSO>();
      item->itemID = id;
      group_->zorpItems.push_back(item);
    }
    items_->itemGroups = {group_};
    for (ZorpItemSO* item : group_->items()) item->Init();
  }

  // A bad index throws instead of reading past the list: 5 is beyond the five items, and -1 turns
  // into a huge unsigned value.
  ZorpItemSO& Item(int index) { return *group_->zorpItems.at(static_cast<size_t>(index)); }

  // The manager under its own object, woken, its immediate step run; started when `start`.
  CountingManager* MakeManager(std::vector<std::shared_ptr<orvan::Achievement>> achievements, bool start = true,
                               bool withLicks = true) {
    auto list = std::make_shared<orvan::AllAchievements>();
    list->allAchievements = std::move(achievements);
    engine::GameObject* object = engine::GameObject::Create("Achievements");
    // Kept inactive until the list and the source references are filled in, so the manager does
    // not become active without them.
    object->SetActive(false);
    auto* manager = object->AddComponent<CountingManager>();
    manager->allAchievements = {list};
    const engine::Ref<engine::GameObject> sources(sourcesObject_);
    manager->winStreakObservableObj = sources;
    manager->gamesObservableObj = sources;
    manager->cratesObservableObj = sources;
    // Left empty on request, which is how a test gets a kind without a source.
    if (withLicks) manager->licksObservableObj = sources;
    manager->exploreObservableObj = engine::Ref<engine::GameObject>(itemsObject_);
    manager->customisationObservableObj = sources;
    object->SetActive(true);
    manager->AwakeInit();
    // With start false the caller has to run StartInit itself, which lets a test act before the
    // achievements are loaded.
    if (start) manager->StartRoutine(manager->StartInit());
    return manager;
  }

  std::filesystem::path RecordFile() const { return Root() / "Achievements" / "AchievementSave.json"; }
  // The byte order mark stays in the returned text, so expected texts begin with it. An unreadable
  // or absent file gives "<missing>", which matches no saved form.
  std::string RecordText() const { return engine::FileSystem::ReadAllText(RecordFile()).value_or("<missing>"); }
  void WriteRecord(const std::string& json) const {
    // The folder does not exist before the first save. A failed ASSERT in this helper ends only
    // the helper, and the test itself carries on.
    ASSERT_TRUE(engine::FileSystem::CreateDirectories(RecordFile().parent_path()));
    ASSERT_TRUE(engine::FileSystem::WriteAllText(RecordFile(), orvan::testing::kBom + json));
  }

  engine::TestDriver driver_;
  // Plain pointers to engine objects: they are no longer valid once a test destroys the objects,
  // until MakeSources sets them again.
  engine::GameObject* sourcesObject_ = nullptr;
  TestSources* sources_ = nullptr;
  engine::GameObject* itemsObject_ = nullptr;
  ZorpItemManager* items_ = nullptr;
  std::shared_ptr<ZorpItemGroupSO> group_;
};

}  // namespace zorp::achievements::testing
