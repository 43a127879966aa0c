#pragma once
// The small interfaces between achievements, their progress records and the game's sources.
#include <memory>

namespace orvan {

// A game source that progress records observe. Sources own their observer lists.
template <class TObserver>
class IAchievementObservable {
 public:
  virtual ~IAchievementObservable() = default;
  virtual void AddObserver(std::shared_ptr<TObserver> observer) = 0;
  virtual void RemoveObserver(const std::shared_ptr<TObserver>& observer) = 0;
};

// Marker of progress records that observe a game source.
class IAchievementObserver {
 public:
  virtual ~IAchievementObserver() = default;
};

// One requirement of an achievement: the count to reach.
class IAchievementCompletionRequirement {
 public:
  virtual ~IAchievementCompletionRequirement() = default;
  virtual int CompletionRequirement() const = 0;
};

// The count reached toward one requirement.
class IAchievementCompletionProgress {
 public:
  virtual ~IAchievementCompletionProgress() = default;
  virtual int Progress() const = 0;
};

}  // namespace orvan
