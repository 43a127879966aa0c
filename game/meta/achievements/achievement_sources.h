#pragma once
// Observer and observable interfaces through which game sources report achievement progress.
//
// A source implements the observable of its kind: it hands out itself and its own observer list,
// and inherits add (append; an observer may be added twice), remove (first occurrence) and notify
// (every observer in list order). Notify walks a copy of the list taken before the first call, so
// a handler may add or remove observers (an achievement that completes leaves its source).
#include <algorithm>
#include <memory>
#include <vector>

namespace zorp::achievements {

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
  virtual std::vector<IWinStreak_Observer*>& IObservers() = 0;
  virtual void AddObserver(IWinStreak_Observer* observer) { IObservers().push_back(observer); }
  virtual void NotifyObservers(int winStreak) {
    const std::vector<IWinStreak_Observer*> observers = IObservers();
    for (IWinStreak_Observer* o : observers) o->WinStreakUpdate(winStreak);
  }
  virtual void RemoveObserver(IWinStreak_Observer* observer) { RemoveFirst(IObservers(), observer); }
};

class IGames_Observer {
 public:
  virtual ~IGames_Observer() = default;
  virtual void GameComplete(bool playerWon) = 0;
};

class IGames_Observable {
 public:
  virtual ~IGames_Observable() = default;
  virtual IGames_Observable* GamesObservable() = 0;
  virtual std::vector<IGames_Observer*>& IGamesObservers() = 0;
  virtual void AddObserver(IGames_Observer* observer) { IGamesObservers().push_back(observer); }
  virtual void NotifyObservers(bool playerWon) {
    const std::vector<IGames_Observer*> observers = IGamesObservers();
    for (IGames_Observer* o : observers) o->GameComplete(playerWon);
  }
  virtual void RemoveObserver(IGames_Observer* observer) { RemoveFirst(IGamesObservers(), observer); }
};

class ICrates_Observer {
 public:
  virtual ~ICrates_Observer() = default;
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

// The misc achievements' tasks.
enum class MiscAchievementType : int { Discord = 0, PrivateGame = 1, BackgroundColorOptions = 2 };

class IMisc_Observer {
 public:
  virtual ~IMisc_Observer() = default;
  virtual void MiscTaskComplete(MiscAchievementType miscType) = 0;
};

class IMisc_Observable {
 public:
  virtual ~IMisc_Observable() = default;
  virtual IMisc_Observable* MiscObservable() = 0;
  virtual std::vector<IMisc_Observer*>& IMiscObservers() = 0;
  virtual void AddObserver(IMisc_Observer* observer) { IMiscObservers().push_back(observer); }
  virtual void NotifyObservers(MiscAchievementType miscType) {
    const std::vector<IMisc_Observer*> observers = IMiscObservers();
    for (IMisc_Observer* o : observers) o->MiscTaskComplete(miscType);
  }
  virtual void RemoveObserver(IMisc_Observer* observer) { RemoveFirst(IMiscObservers(), observer); }
  // The achievement manager's binding helpers hand out the records they own.
  void AddObserver(const std::shared_ptr<IMisc_Observer>& observer) { AddObserver(observer.get()); }
  void RemoveObserver(const std::shared_ptr<IMisc_Observer>& observer) { RemoveObserver(observer.get()); }
};

}  // namespace zorp::achievements
