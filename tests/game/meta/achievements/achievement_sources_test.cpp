/*
 * Checks that an observer may leave its source, or bring in a new one, while that source is still
 * notifying. For each of three kinds a Source holds two Leavers, and the first, when called,
 * removes itself from every list and adds a third. The round in progress must still reach the
 * second observer and must not reach the newcomer; the next round calls the second and then the
 * newcomer. The Leavers write to one shared call log, so both who was called and in which order
 * are compared.
 */
#include "game/meta/achievements/achievement_sources.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zorp::achievements {
namespace {

// One source of every kind.
struct Source : IWinStreak_Observable, IGames_Observable, ICrates_Observable {
  std::vector<IWinStreak_Observer*> streakObservers;
  std::vector<IGames_Observer*> gamesObservers;
  std::vector<ICrates_Observer*> cratesObservers;
  IWinStreak_Observable* WinStreakObservable() override { return this; }
  std::vector<IWinStreak_Observer*>& IObservers() override { return streakObservers; }
  IGames_Observable* GamesObservable() override { return this; }
  std::vector<IGames_Observer*>& IGamesObservers() override { return gamesObservers; }
  ICrates_Observable* CratesObservable() override { return this; }
  std::vector<ICrates_Observer*>& ICratesObservers() override { return cratesObservers; }
};

// Leaves its source on its first call (as a completing achievement does) and adds a newcomer.
struct Leaver : IWinStreak_Observer, IGames_Observer, ICrates_Observer {
  // With no source given, the observer only logs its calls and stays registered; the newcomer is
  // used only together with a source.
  Leaver(std::string name, std::vector<std::string>* calls, Source* source = nullptr, Leaver* newcomer = nullptr)
      : source(source), newcomer(newcomer), calls(calls), name(std::move(name)) {}
  Source* source;
  Leaver* newcomer;
  std::vector<std::string>* calls;
  std::string name;
  void Called(const std::string& what) {
    calls->push_back(name + " " + what);
    if (!source) return;
    // Each observable base has its own RemoveObserver and AddObserver, so the base must be named
    // to pick the list. Leaving all three lists lets the same handler serve whichever kind is
    // being notified.
    source->IWinStreak_Observable::RemoveObserver(this);
    source->IGames_Observable::RemoveObserver(this);
    source->ICrates_Observable::RemoveObserver(this);
    if (newcomer) {
      source->IWinStreak_Observable::AddObserver(newcomer);
      source->IGames_Observable::AddObserver(newcomer);
      source->ICrates_Observable::AddObserver(newcomer);
    }
  }
  void WinStreakUpdate(int) override { Called("streak"); }
  void GameComplete(bool) override { Called("game"); }
  void DroppedCrate() override { Called("crate"); }
};

TEST(AchievementSources, HandlersMayLeaveOrJoinDuringANotification) {
  using Notify = void (*)(Source&);
  const std::vector<std::pair<std::string, Notify>> kinds = {
      {"streak", [](Source& s) { s.IWinStreak_Observable::NotifyObservers(3); }},
      {"game", [](Source& s) { s.IGames_Observable::NotifyObservers(true); }},
      {"crate", [](Source& s) { s.ICrates_Observable::NotifyObservers(); }},
  };
  for (const auto& [kind, notify] : kinds) {
    Source source;
    std::vector<std::string> calls;
    // The newcomer is built first because the leaving observer takes its address.
    Leaver late("late", &calls);
    Leaver first("first", &calls, &source, &late);
    Leaver second("second", &calls);
    for (Leaver* o : {&first, &second}) {
      source.IWinStreak_Observable::AddObserver(o);
      source.IGames_Observable::AddObserver(o);
      source.ICrates_Observable::AddObserver(o);
    }
    notify(source);
    EXPECT_EQ(calls, (std::vector<std::string>{"first " + kind, "second " + kind})) << kind;
    calls.clear();
    // After the first round the list holds second and then late, so a round of "game" logs "second
    // game", "late game".
    notify(source);
    EXPECT_EQ(calls, (std::vector<std::string>{"second " + kind, "late " + kind})) << kind;
  }
}

}  // namespace
}  // namespace zorp::achievements
