/*
 * Gives each kind of progress a pair of interfaces: an observer with one typed event and an
 * observable that sends it. The add, remove and notify methods all work on the list returned by
 * the pure virtual accessor, so a source supplies only its storage and itself. Six of the pairs
 * list raw pointers and own nothing; whoever registers an observer keeps it alive and takes it out
 * again. The misc pair lists shared pointers instead, so a listed record cannot vanish.
 */
#pragma once
// Observer and observable interfaces through which game sources report achievement progress.
//
// A source implements the observable of its kind: it hands out itself and its own observer list,
// and inherits add (append; an observer may be added twice), remove (first occurrence) and notify
// (every observer in list order). Notify walks a copy of the list taken before the first call, so
// a handler may add or remove observers (an achievement that completes leaves its source).
//
// The one-off (misc) sources are scene objects that bind themselves through the framework's
// generic binding, so their observable is the framework's IAchievementObservable and holds the
// records it is given.
#include <algorithm>
#include <memory>
#include <vector>

#include "toolkit/foundation/achievements/achievement_interfaces.h"

namespace zorp {
// Declared only: the interfaces pass items by reference, so this header does not need the full
// class.
class ZorpItemSO;
}

namespace zorp::customisation {
class CustomisationItemSO;
}

namespace zorp::achievements {

// Tells the misc observers which one-off task was done, since all these tasks share one event.
enum class MiscAchievementType : int { Discord = 0, PrivateGame = 1, BackgroundColorOptions = 2 };

// Compares addresses and does nothing when the observer is absent. From a, b, a, removing a leaves
// b, a, so an observer added twice still gets one call per event.
template <class Observer>
void RemoveFirst(std::vector<Observer*>& list, Observer* observer) {
  auto it = std::find(list.begin(), list.end(), observer);
  if (it != list.end()) list.erase(it);
}

class IWinStreak_Observer {
 public:
  virtual ~IWinStreak_Observer() = default;
  virtual void WinStreakUpdate(int currentWinStreak) = 0;
};

class IWinStreak_Observable {
 public:
  virtual ~IWinStreak_Observable() = default;
  virtual IWinStreak_Observable* WinStreakObservable() = 0;
  // Must return the live list by reference, because add and remove change it in place.
  virtual std::vector<IWinStreak_Observer*>& IObservers() = 0;
  // The pointer must not be null, as NotifyObservers calls through each entry unchecked.
  virtual void AddObserver(IWinStreak_Observer* observer) { IObservers().push_back(observer); }
  virtual void NotifyObservers(int winStreak) {
    // An observer removed by an earlier handler is still called in this round, so it must stay
    // alive until the round ends; one added meanwhile first hears the next event.
    const std::vector<IWinStreak_Observer*> observers = IObservers();
    for (IWinStreak_Observer* o : observers) o->WinStreakUpdate(winStreak);
  }
  virtual void RemoveObserver(IWinStreak_Observer* observer) { RemoveFirst(IObservers(), observer); }
};

class IGames_Observer {
 public:
  virtual ~IGames_Observer() = default;
  // GameManager sends false for a tie as well as for a loss, so false alone does not mean the
  // player lost.
  virtual void GameComplete(bool playerWon) = 0;
};

class IGames_Observable {
 public:
  virtual ~IGames_Observable() = default;
  virtual IGames_Observable* GamesObservable() = 0;
  // Each list accessor has its own name, so one class can implement several observables.
  // GameManager overrides this one, IObservers and ICratesObservers to keep three separate lists.
  virtual std::vector<IGames_Observer*>& IGamesObservers() = 0;
  virtual void AddObserver(IGames_Observer* observer) { IGamesObservers().push_back(observer); }
  // The same name in several bases is ambiguous for a class that inherits more than one of them;
  // such a class names the base in the call.
  virtual void NotifyObservers(bool playerWon) {
    const std::vector<IGames_Observer*> observers = IGamesObservers();
    for (IGames_Observer* o : observers) o->GameComplete(playerWon);
  }
  virtual void RemoveObserver(IGames_Observer* observer) { RemoveFirst(IGamesObservers(), observer); }
};

class ICrates_Observer {
 public:
  virtual ~ICrates_Observer() = default;
  // Carries no count: one call stands for one crate. GameManager sends it only after a crate was
  // really spent, when the stock is already lower.
  virtual void DroppedCrate() = 0;
};

class ICrates_Observable {
 public:
  virtual ~ICrates_Observable() = default;
  virtual ICrates_Observable* CratesObservable() = 0;
  virtual std::vector<ICrates_Observer*>& ICratesObservers() = 0;
  virtual void AddObserver(ICrates_Observer* observer) { ICratesObservers().push_back(observer); }
  virtual void NotifyObservers() {
    const std::vector<ICrates_Observer*> observers = ICratesObservers();
    for (ICrates_Observer* o : observers) o->DroppedCrate();
  }
  virtual void RemoveObserver(ICrates_Observer* observer) { RemoveFirst(ICratesObservers(), observer); }
};

class ILicks_Observer {
 public:
  virtual ~ILicks_Observer() = default;
  // Receives the number exactly as the source passed it to NotifyObservers; nothing here adds up
  // or resets it.
  virtual void LicksUpdate(int lickCounter) = 0;
};

class ILicks_Observable {
 public:
  virtual ~ILicks_Observable() = default;
  virtual ILicks_Observable* LicksObservable() = 0;
  virtual std::vector<ILicks_Observer*>& ILicksObservers() = 0;
  virtual void NotifyObservers(int lickCounter) {
    const std::vector<ILicks_Observer*> observers = ILicksObservers();
    for (ILicks_Observer* o : observers) o->LicksUpdate(lickCounter);
  }
  virtual void AddObserver(ILicks_Observer* observer) { ILicksObservers().push_back(observer); }
  virtual void RemoveObserver(ILicks_Observer* observer) { RemoveFirst(ILicksObservers(), observer); }
};

class IExplore_Observer {
 public:
  virtual ~IExplore_Observer() = default;
  // The item is passed by mutable reference and stays the property of its owner.
  virtual void FoundItem(ZorpItemSO& itemFound) = 0;
};

class IExplore_Observable {
 public:
  virtual ~IExplore_Observable() = default;
  virtual IExplore_Observable* ExploreObservable() = 0;
  virtual std::vector<IExplore_Observer*>& IExploreObservers() = 0;
  virtual void NotifyObservers(ZorpItemSO& itemFound) {
    const std::vector<IExplore_Observer*> observers = IExploreObservers();
    for (IExplore_Observer* o : observers) o->FoundItem(itemFound);
  }
  virtual void AddObserver(IExplore_Observer* observer) { IExploreObservers().push_back(observer); }
  virtual void RemoveObserver(IExplore_Observer* observer) { RemoveFirst(IExploreObservers(), observer); }
};

class IMisc_Observer : public orvan::IAchievementObserver {
 public:
  virtual void MiscTaskComplete(MiscAchievementType miscType) = 0;
};

// TProgress is the record class the source binds (through the manager's generic binding).
template <class TProgress, class TObserver = IMisc_Observer>
class IMisc_Observable : public orvan::IAchievementObservable<TObserver> {
 public:
  using Progress = TProgress;
  virtual IMisc_Observable* MiscObservable() = 0;
  virtual std::vector<std::shared_ptr<TObserver>>& IMiscObservers() = 0;
  virtual void NotifyObservers(MiscAchievementType miscType) {
    // The copy holds shared ownership, so a record stays valid through the round even if a handler
    // drops the last other reference to it.
    const std::vector<std::shared_ptr<TObserver>> observers = IMiscObservers();
    for (const auto& o : observers) o->MiscTaskComplete(miscType);
  }
  void AddObserver(std::shared_ptr<TObserver> observer) override { IMiscObservers().push_back(std::move(observer)); }
  void RemoveObserver(const std::shared_ptr<TObserver>& observer) override {
    // Searches here because RemoveFirst takes raw pointers. Two shared pointers are equal when
    // they hold the same address, and only the first match goes.
    auto& list = IMiscObservers();
    const auto it = std::find(list.begin(), list.end(), observer);
    if (it != list.end()) list.erase(it);
  }
};

class ICustomisation_Observer {
 public:
  virtual ~ICustomisation_Observer() = default;
  // The item is read-only for observers, unlike the one in FoundItem.
  virtual void CustomisedCharacter(const customisation::CustomisationItemSO& item) = 0;
};

class ICustomisation_Observable {
 public:
  virtual ~ICustomisation_Observable() = default;
  virtual ICustomisation_Observable* CustomisationObservable() = 0;
  virtual std::vector<ICustomisation_Observer*>& ICustomisationObservers() = 0;
  virtual void AddObserver(ICustomisation_Observer* observer) { ICustomisationObservers().push_back(observer); }
  virtual void NotifyObservers(const customisation::CustomisationItemSO& item) {
    const std::vector<ICustomisation_Observer*> observers = ICustomisationObservers();
    for (ICustomisation_Observer* o : observers) o->CustomisedCharacter(item);
  }
  virtual void RemoveObserver(ICustomisation_Observer* observer) { RemoveFirst(ICustomisationObservers(), observer); }
};

}  // namespace zorp::achievements
