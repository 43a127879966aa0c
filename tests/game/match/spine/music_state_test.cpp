// Menu music across the front-end states, on the silent audio backend.
#include <gtest/gtest.h>

#include "game/match/spine/game.h"
#include "tests/toolkit/interface/audio/audio_fixture.h"
#include "toolkit/interface/audio/orvan_audio_behaviour.h"

namespace zorp {
namespace {

using State = Game::GameStateType;

class MusicStateTest : public orvan::testing::AudioFixture {
 protected:
  MusicStateTest() {
    MakeService({orvan::testing::Group(orvan::AudioType::Music, {"music_menu"}, 30.0)});
    engine::GameObject* music = engine::GameObject::Create("MenuMusic");
    track = music->AddComponent<orvan::Play2DSFX>();
    track->audioInfo = {orvan::AudioType::Music, "music_menu", true, 1.0f, 1.0f, 0.0f, false};
    auto* state = music->AddComponent<MusicState>();
    state->musicSFX = engine::Ref<orvan::OrvanAudioBehaviour>(track);
    state->gameStatesForMusic = {State::MainMenu, State::Lobby};
  }
  // Writes both states before raising the event, so a listener sees the same change whether it
  // reads Game's statics or the event's arguments.
  void Change(State from, State to) {
    *Game::PreviousStateType = from;
    *Game::CurrentStateType = to;
    Game::gameStateChanged->Invoke(from, to);
  }
  // Playback position of the track's source. The track needs a holder first, which the test
  // asserts before it calls this.
  double Played() const { return track->GetAudioHolder()->source->time(); }

  orvan::Play2DSFX* track = nullptr;
};

TEST_F(MusicStateTest, MenuMusicIsNotRestartedOnReturnToAMenu) {
  Change(State::None, State::MainMenu);
  Advance(2.0);
  ASSERT_NE(track->GetAudioHolder(), nullptr);
  EXPECT_EQ(track->playCount, 1);
  // Lobby is in the music's list and Game is not, so the walk leaves the list once and comes back.
  // The waits add up to 2.0 + 3 * 1.0 = 5.0 s of play; a restart at the last change would leave
  // about 1.0 s, and a pause during Game about 4.0 s.
  for (const auto& [from, to] : std::vector<std::pair<State, State>>{
           {State::MainMenu, State::Lobby}, {State::Lobby, State::Game}, {State::Game, State::MainMenu}}) {
    Change(from, to);
    Advance(1.0);
  }
  EXPECT_EQ(track->playCount, 1);
  EXPECT_TRUE(track->GetAudioHolder()->source->isPlaying());
  EXPECT_GT(Played(), 4.5);  // one play since the first menu: not begun again
}

}  // namespace
}  // namespace zorp
