// Sound components and their companions.
#include "toolkit/interface/audio/orvan_audio_behaviour.h"

#include <cmath>
#include <numbers>
#include <set>

#include "tests/toolkit/interface/audio/audio_fixture.h"
#include "toolkit/interface/audio/audio_measure.h"
#include "toolkit/interface/audio/sfx_companions.h"

namespace orvan {
namespace {

using testing::AudioFixture;
using testing::Group;
using testing::Info;

// Gives each test a service with SFX, Dialogue and Music clips. The SFX clips last 0.2 s, so the
// waits of 0.3 s below outlast them and free their voices. The fixture base is constructed first,
// so the audio system is installed before MakeService runs.
class AudioComponentsTest : public AudioFixture {
 protected:
  AudioComponentsTest()
      : service_(MakeService({Group(AudioType::SFX, {"hit", "a", "b", "c", "s0", "s1", "s2"}, 0.2),
                              Group(AudioType::Dialogue, {"line"}), Group(AudioType::Music, {"song"})})) {}

  // A sound component on a new object; companions are added by the caller before it wakes.
  template <class T = Play2DSFX>
  T* Sound(const AudioInfo& info, engine::GameObject** objectOut = nullptr) {
    engine::GameObject* object = engine::GameObject::Create("Sound");
    T* sound = object->AddComponent<T>();
    // Set after AddComponent but before any frame is stepped, so code that runs on the first frame
    // finds the clip.
    sound->audioInfo = info;
    if (objectOut != nullptr) *objectOut = object;
    return sound;
  }
  // Counts the onPlaySound events of one sound and returns the index of its counter in counters_.
  // The lambda shares ownership of the counter, so it stays valid when the vector grows and moves
  // its elements.
  int Count(OrvanAudioBehaviour& sound) {
    auto counter = std::make_shared<int>(0);
    sound.onPlaySound.Subscribe([counter] { ++*counter; });
    counters_.push_back(counter);
    return static_cast<int>(counters_.size()) - 1;
  }

  OrvanSFX& service_;
  std::vector<std::shared_ptr<int>> counters_;
};

TEST_F(AudioComponentsTest, PlaysCountAndAnnounceOnlyWhenTheyGoThrough) {
  Play2DSFX* sound = Sound(Info("hit"));
  const int events = Count(*sound);
  sound->PlayAudio();
  EXPECT_EQ(sound->playCount, 1);
  EXPECT_EQ(*counters_[events], 1);
  EXPECT_NE(sound->GetAudioHolder(), nullptr);

  // The attempts from here on must leave both counts at 1: a disabled component does not play, and
  // neither does an enabled one while the SFX switch is off.
  sound->SetEnabled(false);
  sound->PlayAudio();
  sound->SetEnabled(true);
  sound->PlayAudioClip("");
  service_.SFXToggleChanged(false);
  sound->PlayAudio();
  EXPECT_EQ(sound->playCount, 1);
  EXPECT_EQ(*counters_[events], 1);
}

TEST_F(AudioComponentsTest, PlayOnlyOnceHoldsEvenAfterAMissingClip) {
  Play2DSFX* sound = Sound(Info("nope"));
  sound->playOnlyOnce = true;
  sound->PlayAudio();
  EXPECT_EQ(sound->playCount, 1);  // counted although the clip was missing
  EXPECT_TRUE(sound->GetInstanceID().IsZero());
  // A valid clip is refused too, because the failed play already used up the one allowed. The id
  // stays zero since no voice was ever started.
  sound->PlayAudioClip("hit");
  EXPECT_EQ(sound->playCount, 1);
  EXPECT_TRUE(sound->GetInstanceID().IsZero());
}

TEST_F(AudioComponentsTest, DialogueFollowsTheSfxSwitch) {
  Play2DSFX* line = Sound(Info("line", AudioType::Dialogue));
  // Dialogue has its own channel but obeys the SFX switch, and a refused play is not counted, so
  // the count is still 0 afterwards.
  service_.SFXToggleChanged(false);
  line->PlayAudio();
  EXPECT_EQ(line->playCount, 0);
  service_.SFXToggleChanged(true);
  line->PlayAudio();
  EXPECT_EQ(line->playCount, 1);
  EXPECT_NE(OrvanSFX::GetAudioHolder(line->GetInstanceID(), AudioType::Dialogue), nullptr);
}

TEST_F(AudioComponentsTest, PlayOnStartWaitsForTheFirstFrameAndOneMore) {
  Play2DSFX* sound = Sound(Info("hit"));
  sound->playOnStart = true;
  // The first frame must not play yet; the sound comes on the second.
  driver_.Step(0.05f);
  EXPECT_EQ(sound->playCount, 0);
  driver_.Step(0.05f);
  EXPECT_EQ(sound->playCount, 1);
}

TEST_F(AudioComponentsTest, ThreeDComponentKeepsOneVoiceOnItsSource) {
  engine::GameObject* object = nullptr;
  Play3DSFX* sound = Sound<Play3DSFX>(Info("hit"), &object);
  sound->audioSource = object->AddComponent<engine::audio::AudioSource>();
  sound->PlayAudio();
  const SoundId first = sound->GetInstanceID();
  // Longer than the 0.2 s clip, so the second play starts on a finished voice and must still get
  // the same id and source.
  Advance(0.3);
  sound->PlayAudio();
  EXPECT_EQ(sound->GetInstanceID(), first);
  EXPECT_EQ(sound->GetAudioHolder()->source.Get(), sound->audioSource.Get());
  EXPECT_FALSE(sound->is2D());
  sound->StopAudio();
  Advance(0.05);
  EXPECT_FALSE(sound->audioSource->isPlaying());
}

TEST_F(AudioComponentsTest, ShuffledBagNeverRepeatsWithinARound) {
  engine::GameObject* object = nullptr;
  Play2DSFX* sound = Sound(Info(""), &object);
  auto* bag = object->AddComponent<RandomiseSFX>();
  bag->audioIDs = {"a", "b", "c"};
  // Lets the companion start and put its first pick into audioInfo, which the loop reads before
  // anything has been played.
  Advance(0.05);
  std::vector<std::string> played;
  for (int i = 0; i < 12; ++i) {
    // Read before PlayAudio, because each play moves the companion on to its next pick.
    played.push_back(sound->audioInfo.clipID);
    sound->PlayAudio();
  }
  for (int round = 0; round < 4; ++round) {
    // Twelve plays make four rounds of three: 0 to 2, 3 to 5, and so on. A set drops duplicates,
    // so it equals {a, b, c} only if each id came once in that round. Equal ids on both sides of a
    // round boundary are allowed.
    const std::set<std::string> ids(played.begin() + round * 3, played.begin() + round * 3 + 3);
    EXPECT_EQ(ids, (std::set<std::string>{"a", "b", "c"})) << "round " << round;
  }
}

TEST_F(AudioComponentsTest, NumberedSequenceWrapsAndResetsAfterAPause) {
  engine::GameObject* object = nullptr;
  Play2DSFX* sound = Sound(Info(""), &object);
  auto* sequence = object->AddComponent<IncreaseSFXIndex>();
  sequence->audioID = "s";
  sequence->numberOfAudios = 3;
  sequence->autoResetIndex = true;
  sequence->autoResetIndexDelay = 2;
  Advance(0.05);
  std::vector<std::string> played;
  for (int i = 0; i < 4; ++i) {
    played.push_back(sound->audioInfo.clipID);
    sound->PlayAudio();
    // Shorter than the 2 s reset delay, so the index keeps counting up between plays.
    Advance(0.5);
  }
  EXPECT_EQ(played, (std::vector<std::string>{"s0", "s1", "s2", "s0"}));
  // The fourth play used s0 after the wrap, so s1 is lined up next. With no further play for more
  // than 2 s, the sequence goes back to s0.
  EXPECT_EQ(sound->audioInfo.clipID, "s1");
  Advance(2.1);
  EXPECT_EQ(sound->audioInfo.clipID, "s0");
}

TEST_F(AudioComponentsTest, SequenceOfOneAlwaysUsesIndexZero) {
  engine::GameObject* object = nullptr;
  Play2DSFX* sound = Sound(Info(""), &object);
  auto* sequence = object->AddComponent<IncreaseSFXIndex>();
  sequence->audioID = "s";
  sequence->numberOfAudios = 1;
  Advance(0.05);
  sound->PlayAudio();
  // With one clip, the next index wraps straight back to 0 after each play.
  sound->PlayAudio();
  EXPECT_EQ(sound->audioInfo.clipID, "s0");
}

TEST_F(AudioComponentsTest, ChanceDecidesOnceWhetherTheSoundIsEnabled) {
  struct Case {
    float percent;
    bool enabled;
  };
  // Only certain outcomes are listed, so the result does not hang on the random draw. A value
  // above 100, such as 250, acts like 100.
  for (const Case& c : std::vector<Case>{{0.0f, false}, {100.0f, true}, {250.0f, true}}) {
    engine::GameObject* object = nullptr;
    Play2DSFX* sound = Sound(Info("hit"), &object);
    auto* chance = object->AddComponent<ProbabilitySFXPlaying>();
    chance->orvanAudioBehaviour = sound;
    chance->percentageProbability = c.percent;
    Advance(0.05);
    EXPECT_EQ(sound->enabled(), c.enabled) << c.percent;
  }
}

TEST_F(AudioComponentsTest, StereoPanAppliesAfterEveryPlayAndANewPlayStartsCentred) {
  engine::GameObject* object = nullptr;
  Play2DSFX* panned = Sound(Info("hit"), &object);
  object->AddComponent<OrvanStereoPanEffect>()->panValue = -1.0f;
  panned->PlayAudio();
  AudioHolder* holder = panned->GetAudioHolder();
  EXPECT_FLOAT_EQ(holder->source->panStereo(), -1.0f);
  // Moves the pan away by hand, so the check after the next play shows that the effect writes it
  // again and not just once.
  holder->source->SetPanStereo(0.3f);
  Advance(0.3);
  panned->PlayAudio();
  EXPECT_FLOAT_EQ(holder->source->panStereo(), -1.0f);

  // Waits until the 0.2 s clip has ended. Only then is the voice free for the plain sound to take
  // over.
  Advance(0.3);
  Play2DSFX* plain = Sound(Info("hit"));
  plain->PlayAudio();
  // Has to be the same voice, otherwise the pan check below would say nothing about what the
  // earlier sound left behind.
  ASSERT_EQ(plain->GetAudioHolder(), holder);  // the same pooled voice
  EXPECT_FLOAT_EQ(holder->source->panStereo(), 0.0f);
}

TEST_F(AudioComponentsTest, StopSfxStopsItsChannelAtStart) {
  AudioInfo info = Info("song", AudioType::Music);
  // Looping rules out that the song simply ended on its own.
  info.loop = true;
  SoundId id;
  OrvanSFX::Play2DMusic(info, id);
  auto* stop = engine::GameObject::Create("Stop")->AddComponent<StopSFX>();
  stop->audioType = AudioType::Music;
  stop->stopOnStart = true;
  Advance(0.1);
  EXPECT_FALSE(OrvanSFX::IsPlayingMusic());
  EXPECT_FALSE(OrvanSFX::GetAudioHolder(id, AudioType::Music)->source->isPlaying());
}

TEST_F(AudioComponentsTest, AnalyserMeasuresSilenceAndATone) {
  engine::GameObject::Create("Analyser")->AddComponent<AudioMeasureCS>();
  auto* speaker = engine::GameObject::Create("Speaker")->AddComponent<engine::audio::AudioSource>();
  AudioMeasureCS::StartAnalyseSound(speaker);
  Advance(0.2);
  EXPECT_FLOAT_EQ(AudioMeasureCS::RmsValue(), 0.0f);
  // Silence has an RMS of 0, whose logarithm is not finite, so the level is reported as a fixed
  // floor.
  EXPECT_FLOAT_EQ(AudioMeasureCS::DbValue(), -160.0f);
  EXPECT_FLOAT_EQ(AudioMeasureCS::PitchValue(), 0.0f);

  auto tone = std::make_shared<engine::audio::AudioClip>();
  tone->sampleRate = 48000;
  // One second of a 1000 Hz sine with amplitude 0.5. It holds exactly 1000 periods of 48 samples,
  // so the loop joins without a jump that would disturb the measurement.
  for (int i = 0; i < 48000; ++i) tone->samples.push_back(0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 1000.0f * i / 48000));
  speaker->SetClip(tone);
  speaker->SetLoop(true);
  speaker->Play();
  Advance(0.2);
  // A sine has an RMS of amplitude / sqrt(2), here 0.5 / 1.4142 = 0.3536. The level expected below
  // matches 20 * log10(0.3536 / 0.1) = 10.97.
  EXPECT_NEAR(AudioMeasureCS::RmsValue(), 0.3536f, 0.01f);
  EXPECT_NEAR(AudioMeasureCS::DbValue(), 10.97f, 0.3f);
  EXPECT_NEAR(AudioMeasureCS::PitchValue(), 1000.0f, 12.0f);

  AudioMeasureCS::StopAnalyseSound();
  EXPECT_FALSE(AudioMeasureCS::instance()->canAnalyzeSound);
}

}  // namespace
}  // namespace orvan
