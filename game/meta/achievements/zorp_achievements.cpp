/*
 * Turns game reports into stored progress for the seven record classes. Building a record, or
 * re-attaching one that was loaded, points its requirement into the achievement it holds; the
 * report methods and CheckComplete read the target through that pointer. Win streak, games, crates
 * and explore records compare a stored number with the target at every check. Misc, licks and
 * customisation records decide when the report arrives and store only that it was met, so their
 * later checks need no requirement. CheckComplete takes no report data, so it gives the same
 * answer for a freshly changed record and a loaded one.
 */
#include "game/meta/achievements/zorp_achievements.h"

#include <algorithm>

#include "game/match/items/zorp_item.h"
#include "game/meta/customisation/customisation_item.h"
#include "toolkit/foundation/achievements/achievement_save.h"
#include "toolkit/foundation/achievements/all_achievements.h"

namespace zorp::achievements {

namespace {

// The requirement of `achievement` when it is of the record's kind; none otherwise.
template <class TAchievement, class TRequirement>
const TRequirement* RequirementOf(const std::shared_ptr<orvan::Achievement>& achievement,
                                  TRequirement TAchievement::*member) {
  // The cast yields null both for a null achievement and for one of another class, so callers have
  // a single "no requirement" case to handle.
  const auto* typed = dynamic_cast<const TAchievement*>(achievement.get());
  // The result points inside the achievement object and is not a copy. It stays valid only while
  // that object lives, which is why the records take it from the achievement they hold themselves.
  return typed ? &(typed->*member) : nullptr;
}

}  // namespace

const char* KindName(ZorpAchievementType type) {
  switch (type) {
    case ZorpAchievementType::WinStreak: return "WinStreak";
    case ZorpAchievementType::Games: return "Games";
    case ZorpAchievementType::Crates: return "Crates";
    case ZorpAchievementType::Misc: return "Misc";
    case ZorpAchievementType::Licks: return "Licks";
    case ZorpAchievementType::Explore: return "Explore";
    case ZorpAchievementType::Customisation: return "Customisation";
  }
  // Reached only by a value outside the enum, such as an arbitrary int cast to it. The switch has
  // no default, so a compiler that checks enum switches can report a kind added without a name.
  return "unknown";
}

// Membership goes by address, not by id: another object describing the same item is not in the
// list. An empty list holds nothing, so every item is refused.
bool ExploreAchievementRequirement::Holds(const ZorpItemSO& item) const {
  return std::find(items.begin(), items.end(), &item) != items.end();
}

// Asks every listed item for its present state, so entries must not be null. An item listed twice
// counts twice, just as it does in CompletionRequirement: for A, B, A with only A found, the count
// is 2 of 3.
int ExploreAchievementRequirement::FoundCount() const {
  return static_cast<int>(
      std::count_if(items.begin(), items.end(), [](const ZorpItemSO* i) { return i->IsItemFound(); }));
}

// --- 100: win streak, a high-water test of the current streak ------------------------------------

WinStreak_AchievementProgress::WinStreak_AchievementProgress(std::string id, std::shared_ptr<orvan::Achievement> a,
                                                             SaveCallback save, AchievementCompleteCallback complete)
    : AchievementProgress(std::move(id), std::move(a), std::move(save), std::move(complete)) {
  // Reads the inherited member, not the parameter: `a` was moved into the base constructor and is
  // empty by now. The other record constructors depend on the same distinction.
  winStreakProgress.requirement = RequirementOf(achievement, &WinStreakAchievement::winStreakRequirement);
}

void WinStreak_AchievementProgress::LoadAchievementProgress(std::shared_ptr<orvan::Achievement> a, SaveCallback save,
                                                            AchievementCompleteCallback complete) {
  // The base call has to come first, because it takes over the achievement that the next line
  // reads. In the reverse order the requirement would be looked up in whatever the record held
  // before.
  AchievementProgress::LoadAchievementProgress(std::move(a), std::move(save), std::move(complete));
  // The pointer is not among the saved fields, so a record read from a file has none until this
  // line sets it.
  winStreakProgress.requirement = RequirementOf(achievement, &WinStreakAchievement::winStreakRequirement);
}

void WinStreak_AchievementProgress::CheckComplete() {
  const auto* r = winStreakProgress.requirement;
  // At least the target is enough, so a streak that jumps past it still completes. Without a
  // requirement nothing completes, whatever the stored number is.
  if (r && winStreakProgress.streaks >= r->targetWinStreak) MarkCompleted();
}

void WinStreak_AchievementProgress::WinStreakUpdate(int currentWinStreak) {
  if (completed) return;
  // Overwrites instead of adding, so the stored streak can fall again. With a target of 3, reports
  // of 1, 2, 0, 1, 2, 3 complete the record only at the last one.
  winStreakProgress.streaks = currentWinStreak;
  RequestSave();
  CheckComplete();
}

// --- 101: games, counted one by one (wins only when required) ------------------------------------

Games_AchievementProgress::Games_AchievementProgress(std::string id, std::shared_ptr<orvan::Achievement> a,
                                                     SaveCallback save, AchievementCompleteCallback complete)
    : AchievementProgress(std::move(id), std::move(a), std::move(save), std::move(complete)) {
  gamesProgress.requirement = RequirementOf(achievement, &GamesAchievement::gamesRequirement);
}

void Games_AchievementProgress::LoadAchievementProgress(std::shared_ptr<orvan::Achievement> a, SaveCallback save,
                                                        AchievementCompleteCallback complete) {
  AchievementProgress::LoadAchievementProgress(std::move(a), std::move(save), std::move(complete));
  // Looked up again on every attach, so the record follows the achievement object it was just
  // given and not an earlier one.
  gamesProgress.requirement = RequirementOf(achievement, &GamesAchievement::gamesRequirement);
}

void Games_AchievementProgress::CheckComplete() {
  const auto* r = gamesProgress.requirement;
  // The counter only grows by one per accepted game, yet the comparison is not for equality: a
  // loaded count may already lie above a target that was lowered since.
  if (r && gamesProgress.numberOfGames >= r->numberOfGames) MarkCompleted();
}

void Games_AchievementProgress::GameComplete(bool playerWon) {
  if (completed) return;
  const auto* r = gamesProgress.requirement;
  // A loss is dropped before the counter moves. With three wins required, win, loss, win, win
  // gives 1, 1, 2, 3. Without a requirement there is no win filter, and the game is counted.
  if (r && r->winRequired && !playerWon) return;
  ++gamesProgress.numberOfGames;
  RequestSave();
  CheckComplete();
}

// --- 102: crates spent, counted one by one -------------------------------------------------------

Crates_AchievementProgress::Crates_AchievementProgress(std::string id, std::shared_ptr<orvan::Achievement> a,
                                                       SaveCallback save, AchievementCompleteCallback complete)
    : AchievementProgress(std::move(id), std::move(a), std::move(save), std::move(complete)) {
  cratesProgress.requirement = RequirementOf(achievement, &CratesAchievement::cratesRequirement);
}

void Crates_AchievementProgress::LoadAchievementProgress(std::shared_ptr<orvan::Achievement> a, SaveCallback save,
                                                         AchievementCompleteCallback complete) {
  AchievementProgress::LoadAchievementProgress(std::move(a), std::move(save), std::move(complete));
  cratesProgress.requirement = RequirementOf(achievement, &CratesAchievement::cratesRequirement);
}

void Crates_AchievementProgress::CheckComplete() {
  const auto* r = cratesProgress.requirement;
  // Compares the running total, so crates from earlier sessions count once their saved number is
  // loaded.
  if (r && cratesProgress.cratesDropped >= r->cratesToDrop) MarkCompleted();
}

void Crates_AchievementProgress::DroppedCrate() {
  if (completed) return;
  // One call stands for one crate, so a source that spends several has to report each of them.
  ++cratesProgress.cratesDropped;
  RequestSave();
  CheckComplete();
}

// --- 103: one-off tasks --------------------------------------------------------------------------

Misc_AchievementProgress::Misc_AchievementProgress(std::string id, std::shared_ptr<orvan::Achievement> a,
                                                   SaveCallback save, AchievementCompleteCallback complete)
    : AchievementProgress(std::move(id), std::move(a), std::move(save), std::move(complete)) {
  miscProgress.requirement = RequirementOf(achievement, &MiscAchievement::miscRequirement);
}

void Misc_AchievementProgress::LoadAchievementProgress(std::shared_ptr<orvan::Achievement> a, SaveCallback save,
                                                       AchievementCompleteCallback complete) {
  AchievementProgress::LoadAchievementProgress(std::move(a), std::move(save), std::move(complete));
  miscProgress.requirement = RequirementOf(achievement, &MiscAchievement::miscRequirement);
}

void Misc_AchievementProgress::CheckComplete() {
  // Rests on the stored flag alone. A record saved with the flag set can therefore still complete
  // on a later check, even if no requirement was found for it.
  if (miscProgress.miscTaskComplete) MarkCompleted();
}

void Misc_AchievementProgress::MiscTaskComplete(MiscAchievementType miscType) {
  if (completed) return;
  const auto* r = miscProgress.requirement;
  // Several one-off records may hear the same report; this test lets through only those whose
  // authored task matches. A record without a requirement matches no task.
  if (!r || r->miscType != miscType) return;
  miscProgress.miscTaskComplete = true;
  RequestSave();
  CheckComplete();
}

// --- 104: one round's lick score reaching the target ---------------------------------------------

Licks_AchievementProgress::Licks_AchievementProgress(std::string id, std::shared_ptr<orvan::Achievement> a,
                                                     SaveCallback save, AchievementCompleteCallback complete)
    : AchievementProgress(std::move(id), std::move(a), std::move(save), std::move(complete)) {
  licksProgress.requirement = RequirementOf(achievement, &LicksAchievement::licksRequirement);
}

void Licks_AchievementProgress::LoadAchievementProgress(std::shared_ptr<orvan::Achievement> a, SaveCallback save,
                                                        AchievementCompleteCallback complete) {
  AchievementProgress::LoadAchievementProgress(std::move(a), std::move(save), std::move(complete));
  licksProgress.requirement = RequirementOf(achievement, &LicksAchievement::licksRequirement);
}

void Licks_AchievementProgress::CheckComplete() {
  // The score itself is not kept, so a later change of lickCount does not undo a flag that is
  // already set.
  if (licksProgress.licksTaskComplete) MarkCompleted();
}

void Licks_AchievementProgress::LicksUpdate(int lickCounter) {
  if (completed) return;
  const auto* r = licksProgress.requirement;
  // Each report is judged by itself and nothing is summed. With a target of 50, a report of 49
  // leaves the record untouched and 50 sets the flag.
  if (!r || lickCounter < r->lickCount) return;
  licksProgress.licksTaskComplete = true;
  RequestSave();
  CheckComplete();
}

// --- 105: found items, recounted from the whole list ---------------------------------------------

Explore_AchievementProgress::Explore_AchievementProgress(std::string id, std::shared_ptr<orvan::Achievement> a,
                                                         SaveCallback save, AchievementCompleteCallback complete)
    : AchievementProgress(std::move(id), std::move(a), std::move(save), std::move(complete)) {
  exploreProgress.requirement = RequirementOf(achievement, &ExploreAchievement::exploreRequirement);
}

void Explore_AchievementProgress::LoadAchievementProgress(std::shared_ptr<orvan::Achievement> a, SaveCallback save,
                                                          AchievementCompleteCallback complete) {
  AchievementProgress::LoadAchievementProgress(std::move(a), std::move(save), std::move(complete));
  exploreProgress.requirement = RequirementOf(achievement, &ExploreAchievement::exploreRequirement);
}

void Explore_AchievementProgress::CheckComplete() {
  const auto* r = exploreProgress.requirement;
  // The target is the size of the resolved list, so the items must be resolved before this runs
  // for the comparison to mean anything.
  if (r && exploreProgress.numberOfFoundItems >= r->CompletionRequirement()) MarkCompleted();
}

void Explore_AchievementProgress::FoundItem(ZorpItemSO& itemFound) {
  if (completed) return;
  const auto* r = exploreProgress.requirement;
  // An item outside the list is turned away before the recount, which spares both the walk over
  // the list and a write.
  if (!r || !r->Holds(itemFound)) return;
  // A recount instead of an increment keeps repeated reports of one item from raising the number.
  // It also means the item must already answer IsItemFound with true when it is reported, or this
  // count misses it.
  exploreProgress.numberOfFoundItems = r->FoundCount();
  RequestSave();
  CheckComplete();
}

// --- 106: an item put on in the dressing room (any, or a given one) -------------------------------

Customisation_AchievementProgress::Customisation_AchievementProgress(std::string id,
                                                                     std::shared_ptr<orvan::Achievement> a,
                                                                     SaveCallback save,
                                                                     AchievementCompleteCallback complete)
    : AchievementProgress(std::move(id), std::move(a), std::move(save), std::move(complete)) {
  customisationProgress.requirement = RequirementOf(achievement, &CustomisationAchievement::customisationRequirement);
}

void Customisation_AchievementProgress::LoadAchievementProgress(std::shared_ptr<orvan::Achievement> a,
                                                                SaveCallback save,
                                                                AchievementCompleteCallback complete) {
  AchievementProgress::LoadAchievementProgress(std::move(a), std::move(save), std::move(complete));
  customisationProgress.requirement = RequirementOf(achievement, &CustomisationAchievement::customisationRequirement);
}

void Customisation_AchievementProgress::CheckComplete() {
  // Any positive value counts as done; which item was put on is not stored.
  if (customisationProgress.customised > 0) MarkCompleted();
}

void Customisation_AchievementProgress::CustomisedCharacter(const customisation::CustomisationItemSO& item) {
  if (completed) return;
  const auto* r = customisationProgress.requirement;
  // With anyItem set, the id comparison is skipped and every item passes. Otherwise the item's
  // UniqueID must equal the authored key exactly.
  if (!r || (!r->anyItem && item.UniqueID() != r->customisationItem)) return;
  // Set to 1, not incremented, to stay on the same scale as the fixed completion requirement of 1.
  customisationProgress.customised = 1;
  RequestSave();
  CheckComplete();
}

// Each kind needs two entries, one for its achievement class and one for its record class, under
// different tags. A new kind has to be added to both halves.
void RegisterZorpAchievementKinds() {
  orvan::RegisterAchievementKind<WinStreakAchievement>(WinStreakAchievement::kTypeTag);
  orvan::RegisterAchievementKind<GamesAchievement>(GamesAchievement::kTypeTag);
  orvan::RegisterAchievementKind<CratesAchievement>(CratesAchievement::kTypeTag);
  orvan::RegisterAchievementKind<MiscAchievement>(MiscAchievement::kTypeTag);
  orvan::RegisterAchievementKind<LicksAchievement>(LicksAchievement::kTypeTag);
  orvan::RegisterAchievementKind<ExploreAchievement>(ExploreAchievement::kTypeTag);
  orvan::RegisterAchievementKind<CustomisationAchievement>(CustomisationAchievement::kTypeTag);
  orvan::RegisterAchievementProgress<WinStreak_AchievementProgress>(WinStreak_AchievementProgress::kTypeTag);
  orvan::RegisterAchievementProgress<Games_AchievementProgress>(Games_AchievementProgress::kTypeTag);
  orvan::RegisterAchievementProgress<Crates_AchievementProgress>(Crates_AchievementProgress::kTypeTag);
  orvan::RegisterAchievementProgress<Misc_AchievementProgress>(Misc_AchievementProgress::kTypeTag);
  orvan::RegisterAchievementProgress<Licks_AchievementProgress>(Licks_AchievementProgress::kTypeTag);
  orvan::RegisterAchievementProgress<Explore_AchievementProgress>(Explore_AchievementProgress::kTypeTag);
  orvan::RegisterAchievementProgress<Customisation_AchievementProgress>(Customisation_AchievementProgress::kTypeTag);
}

}  // namespace zorp::achievements
