/*
 * Connects the saved achievement records with the game objects that report progress.
 * AddMissingAchievements gives each known achievement a record of the right class, new, replaced
 * or loaded. AddObservers then hands the uncompleted records to the source of their kind, and
 * RemoveObservers takes them back. Sources are looked up through scene object references each
 * time, so a missing one leaves its kind unbound rather than stopping the rest. Misc records are
 * the exception: their sources bind themselves.
 */
#include "game/meta/achievements/zorp_achievement_manager.h"

#include <algorithm>

#include "game/match/items/zorp_item_manager.h"
#include "platform/engine/base/log.h"

namespace zorp::achievements {

namespace {

// Null both when the reference is empty and when the object has no component with that interface,
// so callers need one check.
template <class TInterface>
TInterface* Through(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* g = object.Get();
  return g ? g->GetComponent<TInterface>() : nullptr;
}

// The record's achievement must be set; the callers that loop over the save check it first. The
// cast accepts numbers outside the enum, so a switch on the result may match no case.
ZorpAchievementType KindOf(const orvan::AchievementProgress& record) {
  return static_cast<ZorpAchievementType>(record.achievement->achievementType());
}

// Whether a saved record is of the class its achievement's kind makes.
bool IsRecordOfKind(const orvan::AchievementProgress& record, ZorpAchievementType kind) {
  // The pointer from each cast turns into the answer: non-null means the record is of that class.
  switch (kind) {
    case ZorpAchievementType::WinStreak: return dynamic_cast<const WinStreak_AchievementProgress*>(&record);
    case ZorpAchievementType::Games: return dynamic_cast<const Games_AchievementProgress*>(&record);
    case ZorpAchievementType::Crates: return dynamic_cast<const Crates_AchievementProgress*>(&record);
    case ZorpAchievementType::Misc: return dynamic_cast<const Misc_AchievementProgress*>(&record);
    case ZorpAchievementType::Licks: return dynamic_cast<const Licks_AchievementProgress*>(&record);
    case ZorpAchievementType::Explore: return dynamic_cast<const Explore_AchievementProgress*>(&record);
    case ZorpAchievementType::Customisation: return dynamic_cast<const Customisation_AchievementProgress*>(&record);
  }
  // Reached for a number that is no known kind, which no record can match.
  return false;
}

}  // namespace

// Two steps, here and in the five lookups below: find the component, then ask it for its
// observable. The component may thus hand out another object than itself; GameManager returns
// itself.
IWinStreak_Observable* ZorpAchievementManager::winStreakObservable() const {
  auto* s = Through<IWinStreak_Observable>(winStreakObservableObj);
  return s ? s->WinStreakObservable() : nullptr;
}
IGames_Observable* ZorpAchievementManager::gamesObservable() const {
  auto* s = Through<IGames_Observable>(gamesObservableObj);
  return s ? s->GamesObservable() : nullptr;
}
ICrates_Observable* ZorpAchievementManager::cratesObservable() const {
  auto* s = Through<ICrates_Observable>(cratesObservableObj);
  return s ? s->CratesObservable() : nullptr;
}
ILicks_Observable* ZorpAchievementManager::licksObservable() const {
  auto* s = Through<ILicks_Observable>(licksObservableObj);
  return s ? s->LicksObservable() : nullptr;
}
IExplore_Observable* ZorpAchievementManager::exploreObservable() const {
  auto* s = Through<IExplore_Observable>(exploreObservableObj);
  return s ? s->ExploreObservable() : nullptr;
}

ICustomisation_Observable* ZorpAchievementManager::customisationObservable() const {
  auto* s = Through<ICustomisation_Observable>(customisationObservableObj);
  return s ? s->CustomisationObservable() : nullptr;
}

ZorpAchievementManager* ZorpAchievementManager::Find(engine::World& world) {
  return world.FindFirstObjectByType<ZorpAchievementManager>();
}

void ZorpAchievementManager::RegisterProgressTypes() {
  AchievementManager::RegisterProgressTypes();
  RegisterZorpAchievementKinds();
}

// Passes the source through unchanged, null included, and warns once per kind. Three licks records
// without a source give one warning and three unbound records.
template <class TObservable>
TObservable* ZorpAchievementManager::SourceOf(ZorpAchievementType kind, TObservable* source) {
  // The kind is noted only when its source is missing, so a source that disappears later still
  // gets its one warning.
  if (!source && warnedMissing_.insert(kind).second)
    engine::Log::Warning(std::string("No source for achievements of kind ") + std::to_string(static_cast<int>(kind)) +
                         " (" + KindName(kind) + "); they stay unbound");
  return source;
}

// Appends without looking for earlier entries, so a second call with no RemoveObservers between
// would deliver each event twice to the same record.
void ZorpAchievementManager::AddObservers() {
  for (const auto& record : achievementSave.achievementProgresses) {
    // Completed records have nothing left to count, and without an achievement the kind cannot be
    // read.
    if (!record || record->completed || !record->achievement) continue;
    // The casts below are unchecked and rely on each record being of its kind's class, which
    // AddMissingAchievements sees to by replacing those that are not.
    switch (KindOf(*record)) {
      case ZorpAchievementType::WinStreak:
        if (auto* s = SourceOf(ZorpAchievementType::WinStreak, winStreakObservable()))
          s->AddObserver(static_cast<WinStreak_AchievementProgress*>(record.get()));
        break;
      case ZorpAchievementType::Games:
        if (auto* s = SourceOf(ZorpAchievementType::Games, gamesObservable()))
          s->AddObserver(static_cast<Games_AchievementProgress*>(record.get()));
        break;
      case ZorpAchievementType::Crates:
        if (auto* s = SourceOf(ZorpAchievementType::Crates, cratesObservable()))
          s->AddObserver(static_cast<Crates_AchievementProgress*>(record.get()));
        break;
      case ZorpAchievementType::Licks:
        if (auto* s = SourceOf(ZorpAchievementType::Licks, licksObservable()))
          s->AddObserver(static_cast<Licks_AchievementProgress*>(record.get()));
        break;
      case ZorpAchievementType::Explore:
        if (auto* s = SourceOf(ZorpAchievementType::Explore, exploreObservable()))
          s->AddObserver(static_cast<Explore_AchievementProgress*>(record.get()));
        break;
      case ZorpAchievementType::Customisation:
        if (auto* s = SourceOf(ZorpAchievementType::Customisation, customisationObservable()))
          s->AddObserver(static_cast<Customisation_AchievementProgress*>(record.get()));
        break;
      // One-off sources such as DiscordButton bind these records themselves when they become
      // active.
      case ZorpAchievementType::Misc: break;
    }
  }
}

// The lists hold raw pointers, so records must leave them before they are freed.
void ZorpAchievementManager::RemoveObservers() {
  for (const auto& record : achievementSave.achievementProgresses) {
    // Completed records are not skipped here: one may have been bound while still open. Removing a
    // record that is not listed does nothing.
    if (!record || !record->achievement) continue;
    switch (KindOf(*record)) {
      case ZorpAchievementType::WinStreak:
        // Asks for the source directly instead of through SourceOf, so unbinding gives no warning
        // about a missing one.
        if (auto* s = winStreakObservable())
          s->RemoveObserver(static_cast<WinStreak_AchievementProgress*>(record.get()));
        break;
      case ZorpAchievementType::Games:
        if (auto* s = gamesObservable()) s->RemoveObserver(static_cast<Games_AchievementProgress*>(record.get()));
        break;
      case ZorpAchievementType::Crates:
        if (auto* s = cratesObservable()) s->RemoveObserver(static_cast<Crates_AchievementProgress*>(record.get()));
        break;
      case ZorpAchievementType::Licks:
        if (auto* s = licksObservable()) s->RemoveObserver(static_cast<Licks_AchievementProgress*>(record.get()));
        break;
      case ZorpAchievementType::Explore:
        if (auto* s = exploreObservable()) s->RemoveObserver(static_cast<Explore_AchievementProgress*>(record.get()));
        break;
      case ZorpAchievementType::Customisation:
        if (auto* s = customisationObservable())
          s->RemoveObserver(static_cast<Customisation_AchievementProgress*>(record.get()));
        break;
      case ZorpAchievementType::Misc: break;
    }
  }
}

// Picks the record class by kind and passes in the save and complete callbacks. The kinds must
// match those in IsRecordOfKind, or a record made here would be judged wrong on the next load and
// started afresh.
std::shared_ptr<orvan::AchievementProgress> ZorpAchievementManager::NewRecord(
    const std::shared_ptr<orvan::Achievement>& achievement) {
  const std::string id = achievement->ID();
  switch (static_cast<ZorpAchievementType>(achievement->achievementType())) {
    case ZorpAchievementType::WinStreak:
      return std::make_shared<WinStreak_AchievementProgress>(id, achievement, RecordSaveCallback(),
                                                             RecordCompleteCallback());
    case ZorpAchievementType::Games:
      return std::make_shared<Games_AchievementProgress>(id, achievement, RecordSaveCallback(),
                                                         RecordCompleteCallback());
    case ZorpAchievementType::Crates:
      return std::make_shared<Crates_AchievementProgress>(id, achievement, RecordSaveCallback(),
                                                          RecordCompleteCallback());
    case ZorpAchievementType::Misc:
      return std::make_shared<Misc_AchievementProgress>(id, achievement, RecordSaveCallback(),
                                                        RecordCompleteCallback());
    case ZorpAchievementType::Licks:
      return std::make_shared<Licks_AchievementProgress>(id, achievement, RecordSaveCallback(),
                                                         RecordCompleteCallback());
    case ZorpAchievementType::Explore:
      return std::make_shared<Explore_AchievementProgress>(id, achievement, RecordSaveCallback(),
                                                           RecordCompleteCallback());
    case ZorpAchievementType::Customisation:
      return std::make_shared<Customisation_AchievementProgress>(id, achievement, RecordSaveCallback(),
                                                                 RecordCompleteCallback());
  }
  // An unknown kind gets no record, and AddMissingAchievements passes over that achievement.
  return nullptr;
}

// Turns the item ids of the requirement into item pointers, in the same order. Of three ids with
// the second unknown, two pointers remain and one warning is logged.
void ZorpAchievementManager::ResolveExploreItems(ExploreAchievement& achievement) const {
  auto& requirement = achievement.exploreRequirement;
  // Emptied first, so running this again does not list the items twice.
  requirement.items.clear();
  const ZorpItemManager* items = ZorpItemManager::Instance->Get();
  for (const std::string& itemID : requirement.itemsToFind) {
    // With no item manager each id counts as unknown, and the list stays empty.
    if (ZorpItemSO* item = items ? items->FindItem(itemID) : nullptr)
      requirement.items.push_back(item);
    else
      engine::Log::Warning("Achievement \"" + achievement.ID() + "\" names no known item \"" + itemID + "\"; left out");
  }
}

// Each achievement takes one of three ways: no record yet, so one is appended; a record of another
// class, so it is replaced; or a fitting record, which is kept and loaded.
void ZorpAchievementManager::AddMissingAchievements() {
  auto& saved = achievementSave.achievementProgresses;
  for (const auto& list : allAchievements) {
    if (!list) continue;
    for (const auto& achievement : list->allAchievements) {
      if (!achievement) continue;
      // Done whether or not a record is already saved, since the pointers belong to the
      // achievement and not to its record.
      if (auto* explore = dynamic_cast<ExploreAchievement*>(achievement.get())) ResolveExploreItems(*explore);
      const auto kind = static_cast<ZorpAchievementType>(achievement->achievementType());
      std::shared_ptr<orvan::AchievementProgress> record;
      if (!achievementSave.TryGetAchievementProgress(achievement->ID(), record)) {
        record = NewRecord(achievement);
        if (!record) continue;
        saved.push_back(record);
      } else if (!IsRecordOfKind(*record, kind)) {
        engine::Log::Warning("Saved achievement record \"" + achievement->ID() + "\" is not of kind " +
                             std::to_string(static_cast<int>(kind)) + " (" + KindName(kind) + "); started it afresh");
        auto fresh = NewRecord(achievement);
        // For an unknown kind both the check and NewRecord fail, so the saved record stays in the
        // list untouched.
        if (!fresh) continue;
        *std::find(saved.begin(), saved.end(), record) = fresh;  // keeps the record's place in the file
        // Only now may record change: the search above needs the old pointer, and LoadProgress
        // below needs the new one.
        record = std::move(fresh);
      } else {
        // A saved record is given its achievement and callbacks here; a new one got them in its
        // constructor.
        record->LoadAchievementProgress(achievement, RecordSaveCallback(), RecordCompleteCallback());
      }
      // Reached by all three ways, with record being the very object held in the save.
      achievement->LoadProgress(record);
    }
  }
}

}  // namespace zorp::achievements
