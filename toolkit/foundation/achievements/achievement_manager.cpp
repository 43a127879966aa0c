#include "toolkit/foundation/achievements/achievement_manager.h"

#include <set>

#include "platform/engine/data/files.h"

#include "toolkit/foundation/achievements/dialogue_achievement.h"

namespace orvan {
namespace {

engine::WorldLocal<engine::Event<AchievementProgress&>> gOnAchievementComplete;

}  // namespace

engine::WorldLocal<engine::Ref<AchievementManager>> AchievementManager::instance;
engine::WorldLocal<bool> AchievementManager::loadedAchievements(false);

engine::Event<AchievementProgress&>& AchievementManager::onAchievementComplete() { return gOnAchievementComplete.Get(); }

void AchievementManager::Awake() {
  // The write of the frame's changes comes after everything else in the frame.
  engine::Ref<AchievementManager> self(this);
  endOfFrameHook_ = world().AddFrameHook(engine::FramePhase::EndOfFrame, 0, [self] {
    if (auto* manager = self.Get()) manager->WriteIfDue();
  });
  hasEndOfFrameHook_ = true;
}

void AchievementManager::OnEnable() {
  if (initialLoad_ && !addedObservers_) {
    AddObservers();
    addedObservers_ = true;
  }
}

void AchievementManager::OnDisable() {
  if (addedObservers_) {
    RemoveObservers();
    addedObservers_ = false;
  }
}

void AchievementManager::OnDestroy() {
  if (hasEndOfFrameHook_) world().RemoveFrameHook(endOfFrameHook_);
  hasEndOfFrameHook_ = false;
  // Another manager may be the recorded one (a duplicate root being thrown away).
  if (instance->Get() == this) loadedAchievements = false;
}

void AchievementManager::AwakeInit() { instance = engine::Ref<AchievementManager>(this); }

engine::Routine AchievementManager::StartInit() {
  if (initialLoad_) co_return;
  for (const auto& list : allAchievements) {
    if (!list) continue;
    for (const auto& achievement : list->allAchievements)
      if (achievement) achievementsDictionary.emplace(achievement->ID(), achievement);
  }
  LoadAchievements();
  for (const auto& record : achievementSave.achievementProgresses)
    achievementsProgressDictionary.emplace(record->achievementID, record);
  AddObservers();
  initialLoad_ = true;
  addedObservers_ = true;
}

void AchievementManager::LoadAchievements() {
  RegisterProgressTypes();
  const auto result = Load();
  if (!result.loadSuccess) {
    achievementSave = AchievementSave{};
    KeepUnreadableCopy();
  }
  for (const auto& tag : result.report.droppedTags)
    engine::Log::Warning("Dropped saved achievement record of unknown type \"" + tag + "\"");
  DropDuplicateRecords();
  AddMissingAchievements();
  SaveAchievements();
  RemoveOldAchievements();
  loadedAchievements = true;
}

void AchievementManager::KeepUnreadableCopy() {
  const auto file = OrvanSave::FileOf(*this);
  if (!file || !engine::FileSystem::Exists(*file)) return;
  const auto copy = std::filesystem::path(file->string() + ".unreadable");
  const auto bytes = engine::FileSystem::ReadAllBytes(*file);
  const auto kept = bytes ? engine::FileSystem::WriteAllBytes(copy, *bytes)
                          : engine::FileResult::Failure("could not read it");
  if (kept)
    engine::Log::Warning("Achievement record \"" + file->string() + "\" could not be read; kept it as \"" +
                         copy.string() + "\" and started fresh");
  else
    engine::Log::Warning("Achievement record \"" + file->string() + "\" could not be read and could not be kept (" +
                         kept.error() + "); started fresh");
}

void AchievementManager::DropDuplicateRecords() {
  std::set<std::string> seen;
  std::erase_if(achievementSave.achievementProgresses, [&](const std::shared_ptr<AchievementProgress>& record) {
    if (seen.insert(record->achievementID).second) return false;
    engine::Log::Warning("Dropped duplicate achievement record \"" + record->achievementID + "\"");
    return true;
  });
}

void AchievementManager::RemoveOldAchievements() {
  auto& list = achievementSave.achievementProgresses;
  for (size_t i = 0; i < list.size();) {
    const std::string id = list[i]->achievementID;
    if (achievementsDictionary.count(id)) {
      ++i;
      continue;
    }
    achievementsProgressDictionary.erase(id);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void AchievementManager::WriteIfDue() {
  if (!saveAchievementsOnThisFrame_) return;
  saveAchievementsOnThisFrame_ = false;
  Save();
}

void AchievementManager::AchievementCompleteCallback(AchievementProgress& achievementProgress) {
  SaveAchievements();
  auto& completed = onAchievementComplete();
  if (completed.HasSubscribers()) completed.Invoke(achievementProgress);
  if (achievementProgress.achievement) achievementProgress.achievement->Complete();
}

void AchievementManager::RegisterProgressTypes() {
  RegisterAchievementProgress<Dialogue_AchievementProgress>(Dialogue_AchievementProgress::kTypeTag);
}

AchievementProgress::SaveCallback AchievementManager::RecordSaveCallback() {
  return [self = engine::Ref<AchievementManager>(this)] {
    if (auto* manager = self.Get()) manager->SaveAchievements();
  };
}

AchievementProgress::AchievementCompleteCallback AchievementManager::RecordCompleteCallback() {
  return [self = engine::Ref<AchievementManager>(this)](AchievementProgress& record) {
    if (auto* manager = self.Get()) manager->AchievementCompleteCallback(record);
  };
}

bool AchievementManager::IsAchievementComplete(const std::string& achievementID) {
  std::shared_ptr<AchievementProgress> record;
  return TryGetAchievementProgress(achievementID, record) && record->completed;
}

bool AchievementManager::TryGetAchievementProgress(const std::string& achievementID,
                                                   std::shared_ptr<AchievementProgress>& achievementProgress) {
  achievementProgress.reset();
  AchievementManager* manager = instance->Get();
  if (!manager) return false;
  const auto it = manager->achievementsProgressDictionary.find(achievementID);
  if (it == manager->achievementsProgressDictionary.end()) return false;
  achievementProgress = it->second;
  return true;
}

}  // namespace orvan
