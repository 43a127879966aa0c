#pragma once
// The toolkit's sample achievement kind (kind 0): reach counts of dialogue starts or ends.
//
// No manager of the game creates these records; a game that uses the kind creates them in its
// AddMissingAchievements and binds them to an IDialogue_Observable.
#include <memory>
#include <string>
#include <vector>

#include "toolkit/foundation/achievements/achievement.h"
#include "toolkit/foundation/achievements/achievement_interfaces.h"
#include "toolkit/foundation/achievements/achievement_progress.h"

namespace orvan {

enum class AchievementType { Dialogue = 0 };

struct DialogueRequirement : IAchievementCompletionRequirement {
  enum class DialogueCallbackType { StartDialogue = 0, EndDialogue = 1 };

  DialogueCallbackType callbackType = DialogueCallbackType::StartDialogue;
  std::string dialogueID;
  int quantity = 0;

  DialogueRequirement() = default;
  DialogueRequirement(DialogueCallbackType type, std::string id, int count)
      : callbackType(type), dialogueID(std::move(id)), quantity(count) {}

  int CompletionRequirement() const override { return quantity; }
  void SetCompletionRequirement(int value) { quantity = value; }

  static constexpr auto Fields() {
    return std::make_tuple(engine::Field("callbackType", &DialogueRequirement::callbackType),
                           engine::Field("dialogueID", &DialogueRequirement::dialogueID),
                           engine::Field("quantity", &DialogueRequirement::quantity));
  }
};

class Dialogue_Achievement : public Achievement {
 public:
  static constexpr const char* kTypeTag = "orvan.Dialogue_Achievement";

  std::vector<DialogueRequirement> dialogueRequirements;
  int achievementType() const override { return static_cast<int>(AchievementType::Dialogue); }

  static constexpr auto Fields() {
    return std::tuple_cat(Achievement::Fields(), std::make_tuple(engine::Field(
                                                     "dialogueRequirements", &Dialogue_Achievement::dialogueRequirements)));
  }
};

class IDialogue_Observer {
 public:
  virtual ~IDialogue_Observer() = default;
  virtual void DialogueStarted(const std::string& dialogueID) = 0;
  virtual void DialogueEnded(const std::string& dialogueID) = 0;
};

class Dialogue_AchievementProgress : public AchievementProgress, public IDialogue_Observer, public IAchievementObserver {
 public:
  static constexpr const char* kTypeTag = "orvan.Dialogue_AchievementProgress";

  // One counter per requirement, in the same order.
  struct DialogueProgress : IAchievementCompletionProgress {
    const DialogueRequirement* requirement = nullptr;  // not saved
    int completed = 0;
    int Progress() const override { return completed; }
    static constexpr auto Fields() { return std::make_tuple(engine::Field("completed", &DialogueProgress::completed)); }
  };

  std::vector<DialogueProgress> dialogueProgress;

  Dialogue_AchievementProgress() = default;
  // A new record: one counter at 0 per requirement of the achievement.
  Dialogue_AchievementProgress(std::string achievementID, std::shared_ptr<Achievement> achievement,
                               SaveCallback saveCallback, AchievementCompleteCallback achievementCompleteCallback);

  // Re-links the counters to the requirements by position; a saved list of another length is
  // cut or padded with zero counters so there is one per requirement.
  void LoadAchievementProgress(std::shared_ptr<Achievement> achievement, SaveCallback saveCallback,
                               AchievementCompleteCallback achievementCompleteCallback) override;
  void CheckComplete() override;
  int RetrieveProgress(int requirementIndex) override;
  const IAchievementCompletionRequirement* RetrieveRequirement(int requirementIndex) override;

  void DialogueStarted(const std::string& dialogueID) override;
  void DialogueEnded(const std::string& dialogueID) override;

  static constexpr auto Fields() {
    return std::tuple_cat(AchievementProgress::Fields(),
                          std::make_tuple(engine::Field("dialogueProgress", &Dialogue_AchievementProgress::dialogueProgress)));
  }

 private:
  void LinkRequirements();
  void Count(DialogueRequirement::DialogueCallbackType type, const std::string& dialogueID);
};

// A source of dialogue notices; its add, remove and notify work over the list it owns.
class IDialogue_Observable : public IAchievementObservable<IDialogue_Observer> {
 public:
  virtual std::vector<std::shared_ptr<IDialogue_Observer>>& IObservers() = 0;

  // Appends; an observer may be added twice.
  void AddObserver(std::shared_ptr<IDialogue_Observer> observer) override;
  void NotifyStartDialogue(const std::string& dialogueID);
  void NotifyEndDialogue(const std::string& dialogueID);
  // Removes the first occurrence.
  void RemoveObserver(const std::shared_ptr<IDialogue_Observer>& observer) override;
};

}  // namespace orvan
