/*
 * Counts dialogue starts and ends toward an achievement's requirements, and passes such notices
 * from a source to its observers. A notice goes through DialogueStarted or DialogueEnded into
 * Count, which advances the matching counters, asks for a save and then checks completion.
 * Counters reach their requirements through raw pointers into the achievement, so LinkRequirements
 * must run whenever the achievement is set.
 */
#include "toolkit/foundation/achievements/dialogue_achievement.h"

#include <algorithm>

namespace orvan {

Dialogue_AchievementProgress::Dialogue_AchievementProgress(std::string achievementID_,
                                                           std::shared_ptr<Achievement> achievement_,
                                                           SaveCallback saveCallback_,
                                                           AchievementCompleteCallback achievementCompleteCallback_)
    : AchievementProgress(std::move(achievementID_), std::move(achievement_), std::move(saveCallback_),
                          std::move(achievementCompleteCallback_)) {
  LinkRequirements();
}

void Dialogue_AchievementProgress::LoadAchievementProgress(std::shared_ptr<Achievement> achievement_,
                                                           SaveCallback saveCallback_,
                                                           AchievementCompleteCallback achievementCompleteCallback_) {
  // The base call comes first, because LinkRequirements reads the achievement it stores.
  AchievementProgress::LoadAchievementProgress(std::move(achievement_), std::move(saveCallback_),
                                               std::move(achievementCompleteCallback_));
  LinkRequirements();
}

// Resizing keeps the counts already read and adds zeros: saved counts 3 and 1 against three
// requirements become 3, 1, 0. A null achievement, or one of another kind, gives no counters. The
// pointers hold only while the requirement vector isn't reallocated; the shared achievement member
// keeps its owner alive.
void Dialogue_AchievementProgress::LinkRequirements() {
  const auto* dialogue = dynamic_cast<const Dialogue_Achievement*>(achievement.get());
  const size_t count = dialogue ? dialogue->dialogueRequirements.size() : 0;
  dialogueProgress.resize(count);
  for (size_t i = 0; i < count; ++i) dialogueProgress[i].requirement = &dialogue->dialogueRequirements[i];
}

void Dialogue_AchievementProgress::CheckComplete() {
  const bool met = std::all_of(dialogueProgress.begin(), dialogueProgress.end(), [](const DialogueProgress& p) {
    return p.requirement && p.completed >= p.requirement->quantity;
  });
  if (met) MarkCompleted();
}

// An index out of range throws std::out_of_range, and so does -1, which turns into a very large
// size_t.
int Dialogue_AchievementProgress::RetrieveProgress(int requirementIndex) {
  return dialogueProgress.at(static_cast<size_t>(requirementIndex)).completed;
}

const IAchievementCompletionRequirement* Dialogue_AchievementProgress::RetrieveRequirement(int requirementIndex) {
  return dialogueProgress.at(static_cast<size_t>(requirementIndex)).requirement;
}

void Dialogue_AchievementProgress::DialogueStarted(const std::string& dialogueID) {
  Count(DialogueRequirement::DialogueCallbackType::StartDialogue, dialogueID);
}

void Dialogue_AchievementProgress::DialogueEnded(const std::string& dialogueID) {
  Count(DialogueRequirement::DialogueCallbackType::EndDialogue, dialogueID);
}

void Dialogue_AchievementProgress::Count(DialogueRequirement::DialogueCallbackType type, const std::string& dialogueID) {
  if (completed) return;
  // One notice may advance several counters. If two requirements with quantities 1 and 3 name the
  // same dialogue and type, both counters hold 1 after the first notice and only the first is met.
  for (auto& counter : dialogueProgress)
    if (counter.requirement && counter.requirement->callbackType == type && counter.requirement->dialogueID == dialogueID)
      ++counter.completed;
  RequestSave();
  CheckComplete();
}

void IDialogue_Observable::AddObserver(std::shared_ptr<IDialogue_Observer> observer) {
  IObservers().push_back(std::move(observer));
}

void IDialogue_Observable::NotifyStartDialogue(const std::string& dialogueID) {
  const auto observers = IObservers();  // a completion handler may change the list
  // The copied pointers also keep each observer alive through the loop, and one removed midway
  // still gets this notice.
  for (const auto& observer : observers) observer->DialogueStarted(dialogueID);
}

void IDialogue_Observable::NotifyEndDialogue(const std::string& dialogueID) {
  const auto observers = IObservers();
  for (const auto& observer : observers) observer->DialogueEnded(dialogueID);
}

void IDialogue_Observable::RemoveObserver(const std::shared_ptr<IDialogue_Observer>& observer) {
  auto& observers = IObservers();
  // Compares pointers, not the observers' contents; an observer that isn't listed leaves the list
  // unchanged.
  const auto it = std::find(observers.begin(), observers.end(), observer);
  if (it != observers.end()) observers.erase(it);
}

}  // namespace orvan
