// Channel managers and voices: pooling, ids, fades, delayed starts, loads by key.
#include "toolkit/interface/audio/orvan_audio_manager.h"

#include <cmath>
#include <numbers>

#include "tests/toolkit/interface/audio/audio_fixture.h"

namespace orvan {
namespace {

using testing::AudioFixture;
using testing::Group;
using testing::Info;

// Gives each test the SFX and Music managers of a fresh service. SFX clips last 1 s, so they can
// run out within a test, while Music clips last 10 s, so a track that falls silent was stopped or
// faded.
class ChannelManagerTest : public AudioFixture {
 protected:
  ChannelManagerTest()
      : service_(MakeService({Group(AudioType::SFX, {"hit", "pop"}), Group(AudioType::Music, {"a", "b"}, 10.0)})),
        sfx_(service_.Manager(AudioType::SFX)),
        music_(service_.Manager(AudioType::Music)) {}

  // Returns the id the service filled in, which stays zero when nothing could be played.
  SoundId Play(const AudioInfo& info, bool oneShot = false) {
    SoundId id;
    OrvanSFX::Play2DSFX(info, oneShot, id);
    return id;
  }
  // Dereferences without a check, so it is only for ids that belong to an existing voice.
  AudioHolder& Holder(const SoundId& id, AudioType type = AudioType::SFX) { return *OrvanSFX::GetAudioHolder(id, type); }

  // Must stay declared before the two managers: members are initialised in declaration order, and
  // both are taken from service_.
  OrvanSFX& service_;
  OrvanAudioManager& sfx_;
  OrvanAudioManager& music_;
};

TEST_F(ChannelManagerTest, OverlappingPlaysMakeVoicesAndFreeVoicesKeepTheirIds) {
  const SoundId first = Play(Info("hit"));
  const SoundId second = Play(Info("pop"));
  const SoundId third = Play(Info("hit"));
  EXPECT_EQ(sfx_.audioHolders2D.size(), 3u);
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  EXPECT_FALSE(first.IsZero());

  // Outlasts the 1 s clips, so the three voices are free again and no fourth one is needed.
  Advance(1.2);
  const SoundId fourth = Play(Info("pop"));
  EXPECT_EQ(fourth, first);  // the first free voice in list order, with its old id
  EXPECT_EQ(sfx_.audioHolders2D.size(), 3u);

  // An id names a voice and not a single play, so the id from the first play now stops the "pop"
  // started last.
  OrvanSFX::StopAudioHolder(first, AudioType::SFX);  // stops whatever that voice now plays
  Advance(0.05);
  EXPECT_FALSE(Holder(first).inUse());
}

TEST_F(ChannelManagerTest, UnknownClipLogsAndGivesTheZeroId) {
  const SoundId id = Play(Info("nope"));
  EXPECT_TRUE(id.IsZero());
  EXPECT_EQ(log_.Texts(engine::LogLevel::Error), std::vector<std::string>{"No Clip found for: nope"});
  // The voice is made although the clip is unknown, so it must not be left marked as in use.
  EXPECT_FALSE(sfx_.audioHolders2D.front()->inUse());  // the voice stays free
  EXPECT_FALSE(sfx_.isPlaying);
}

TEST_F(ChannelManagerTest, FadeInFollowsSineInOut) {
  AudioInfo info = Info("a", AudioType::Music);
  info.fadeInTime = 2.0f;
  SoundId id;
  OrvanSFX::Play2DMusic(info, id);
  AudioHolder& holder = Holder(id, AudioType::Music);
  EXPECT_TRUE(holder.fadingVolume);
  EXPECT_FLOAT_EQ(holder.source->volume(), 0.0f);
  const float target = holder.targetVolume();
  for (double at : {0.5, 1.0, 1.5}) {
    Advance(0.5);
    // Sine in-out over 2 s: the share of the target is (1 - cos(pi * t / 2)) / 2, which gives
    // about 0.146 at 0.5 s, 0.5 at 1 s and 0.854 at 1.5 s.
    const float expected = target * static_cast<float>((1.0 - std::cos(std::numbers::pi * at / 2.0)) / 2.0);
    EXPECT_NEAR(holder.source->volume(), expected, 1e-3) << "at " << at;
  }
  Advance(0.55);  // frame times add up to just under 2 s after four steps of 0.5 s
  EXPECT_FLOAT_EQ(holder.source->volume(), target);
  EXPECT_FALSE(holder.fadingVolume);
}

TEST_F(ChannelManagerTest, OneShotIgnoresFadeIn) {
  AudioInfo info = Info("hit");
  info.fadeInTime = 2.0f;
  AudioHolder& holder = Holder(Play(info, true));
  EXPECT_FALSE(holder.fadingVolume);
  EXPECT_FLOAT_EQ(holder.source->volume(), holder.targetVolume());
  EXPECT_TRUE(holder.source->isPlaying());
}

TEST_F(ChannelManagerTest, StopFadesOutLinearlyOrStopsAtOnce) {
  struct Case {
    float fadeOut;
    double checkAt;
    float fraction;  // of the target volume at checkAt
  };
  // With a 1.5 s fade, half of the volume is left at 0.75 s, and at 1.2 s it is 0.3 / 1.5 = 0.2. A
  // fade of zero stops the voice within the call.
  for (const Case& c : std::vector<Case>{{0.0f, 0.0, 0.0f}, {1.5f, 0.75, 0.5f}, {1.5f, 1.2, 0.2f}}) {
    AudioInfo info = Info("a", AudioType::Music);
    info.loop = true;
    info.fadeOutTime = c.fadeOut;
    SoundId id;
    OrvanSFX::Play2DMusic(info, id);
    AudioHolder& holder = Holder(id, AudioType::Music);
    const float target = holder.targetVolume();
    OrvanSFX::StopAudioHolder(id, AudioType::Music);
    if (c.fadeOut == 0.0f) {
      EXPECT_FALSE(holder.source->isPlaying());
      // Nothing is left to measure, since the voice stopped without a fade.
      continue;
    }
    Advance(c.checkAt);
    EXPECT_NEAR(holder.source->volume(), target * c.fraction, 1e-3) << c.checkAt;
    EXPECT_TRUE(holder.source->isPlaying());
    // Covers the rest of the fade plus one frame of margin, for example 1.5 - 1.2 + 0.05 = 0.35 s.
    Advance(1.5 - c.checkAt + 0.05);
    EXPECT_FALSE(holder.source->isPlaying());
    EXPECT_FALSE(holder.inUse());
  }
}

TEST_F(ChannelManagerTest, NewMusicFadesTheOldTrackOutOnAnotherVoice) {
  AudioInfo first = Info("a", AudioType::Music);
  // The fade-out time is taken from the track being replaced, not from the one that replaces it.
  first.fadeOutTime = 1.0f;
  SoundId one, two;
  OrvanSFX::Play2DMusic(first, one);
  Advance(0.1);
  OrvanSFX::Play2DMusic(Info("b", AudioType::Music), two);
  EXPECT_NE(one, two);
  EXPECT_TRUE(Holder(one, AudioType::Music).fadingVolume);
  // The channel counts as playing throughout the crossfade, while the old voice is still fading.
  EXPECT_TRUE(OrvanSFX::IsPlayingMusic());
  Advance(1.1);
  EXPECT_FALSE(Holder(one, AudioType::Music).source->isPlaying());
  EXPECT_TRUE(Holder(two, AudioType::Music).source->isPlaying());

  SoundId missing;  // an unknown track still fades the old ones out
  OrvanSFX::Play2DMusic(Info("nope", AudioType::Music), missing);
  EXPECT_TRUE(missing.IsZero());
  Advance(0.05);
  EXPECT_FALSE(Holder(two, AudioType::Music).source->isPlaying());
}

TEST_F(ChannelManagerTest, DelayedStartPlaysLateAndAStopCancelsIt) {
  AudioInfo info = Info("hit");
  info.delay = 1.0f;
  const SoundId id = Play(info);
  AudioHolder& holder = Holder(id);
  EXPECT_TRUE(holder.delayedPlay);
  Advance(0.5);
  EXPECT_FALSE(holder.source->isPlaying());
  // Brings the total to 1.05 s, just past the delay of 1 s.
  Advance(0.55);
  EXPECT_TRUE(holder.source->isPlaying());
  EXPECT_FALSE(holder.delayedPlay);

  // The clip started about 1 s in and lasts 1 s, so by now it has ended and the next play can take
  // the same voice.
  Advance(1.0);
  const SoundId again = Play(info);
  EXPECT_EQ(again, id);
  Advance(0.5);
  OrvanSFX::StopAudioHolder(id, AudioType::SFX);
  // Only one start is waiting, so the second stop must not add a cancel. A surplus one would
  // swallow a later start on this voice.
  OrvanSFX::StopAudioHolder(id, AudioType::SFX);
  EXPECT_EQ(holder.delayCancels, 1);  // never more than the starts waiting
  // 1.1 s after the play, so the cancelled start has come due and been skipped.
  Advance(0.6);
  EXPECT_FALSE(holder.source->isPlaying());
  // The skipped start frees the voice: the pool reuses it instead of growing.
  EXPECT_FALSE(holder.inUse());
  EXPECT_EQ(Play(Info("pop")), id);
  EXPECT_EQ(sfx_.audioHolders2D.size(), 1u);
}

TEST_F(ChannelManagerTest, StoppingAChannelDropsWaitingStartsAndFreesTheirVoices) {
  AudioInfo info = Info("hit");
  info.delay = 1.0f;
  const SoundId id = Play(info);
  // The clip has not started yet, so the stop has to reach the waiting start as well as voices
  // that are sounding.
  OrvanSFX::StopAudio(AudioType::SFX);
  EXPECT_FALSE(sfx_.isPlaying);
  Advance(1.5);
  EXPECT_FALSE(Holder(id).source->isPlaying());
  EXPECT_FALSE(Holder(id).inUse());
  EXPECT_EQ(Play(Info("pop")), id);
}

TEST_F(ChannelManagerTest, PitchRangesAndTheDefaultRange) {
  struct Case {
    engine::Vector2 range;
    float low, high;
  };
  // The range {0, 2} is not used as given: pitches then come from 0.65 to 1.35. The range {0.9,
  // 1.1} is used unchanged.
  for (const Case& c : std::vector<Case>{{{0.0f, 2.0f}, 0.65f, 1.35f}, {{0.9f, 1.1f}, 0.9f, 1.1f}}) {
    ClipGroupPtr group = Group(AudioType::SFX, {"pitched"});
    group->clips[0]->randomisePitch = true;
    group->clips[0]->pitchRange = c.range;
    OrvanSFX::AddSceneAudio({group});
    // Both start outside the possible pitches, so the first draw replaces them.
    float lowest = 10.0f, highest = 0.0f;
    for (int i = 0; i < 200; ++i) {
      const float pitch = Holder(Play(Info("pitched"), true)).source->pitch();
      lowest = std::min(lowest, pitch);
      highest = std::max(highest, pitch);
      // Frees the voice before the next draw, so 200 plays do not pile up as 200 overlapping
      // voices.
      OrvanSFX::StopAudio(AudioType::SFX);
      Advance(0.05);
    }
    EXPECT_GE(lowest, c.low);
    EXPECT_LE(highest, c.high);
    // The draws must also come near both ends, otherwise a constant pitch in the middle would
    // pass. In the wider range, 0.1 is a seventh of the span, which 200 even draws practically
    // never miss.
    EXPECT_LT(lowest, c.low + 0.1f);
    EXPECT_GT(highest, c.high - 0.1f);
    // The next case uses the same clip id, so this group has to go or its entry could be found
    // instead.
    OrvanSFX::RemoveSceneAudio({group});
  }
}

TEST_F(ChannelManagerTest, ThreeDVoicesStayWithTheCallersId) {
  auto* speaker = engine::GameObject::Create("Speaker")->AddComponent<engine::audio::AudioSource>();
  SoundId id;
  OrvanSFX::Play3DSFX(speaker, Info("hit"), false, id);
  EXPECT_FALSE(id.IsZero());
  EXPECT_EQ(OrvanSFX::GetAudioHolder(id, AudioType::SFX)->source.Get(), speaker);
  const SoundId first = id;
  // The id is read as well as written: a nonzero one picks the voice that already carries it, so
  // the list does not grow.
  OrvanSFX::Play3DSFX(speaker, Info("pop"), false, id);
  EXPECT_EQ(id, first);
  EXPECT_EQ(sfx_.audioHolders3D.size(), 1u);

  // A fresh zero id asks for a new voice even though the speaker already has one.
  SoundId other;
  OrvanSFX::Play3DSFX(speaker, Info("nope"), false, other);  // the voice is made, the id stays zero
  EXPECT_TRUE(other.IsZero());
  EXPECT_EQ(sfx_.audioHolders3D.size(), 2u);
}

TEST_F(ChannelManagerTest, AReused3DVoiceCancelsItsOldFadeOut) {
  auto* speaker = engine::GameObject::Create("Speaker")->AddComponent<engine::audio::AudioSource>();
  AudioInfo info = Info("a", AudioType::Music);
  info.loop = true;
  info.fadeOutTime = 1.0f;
  SoundId id;
  OrvanSFX::Play3DMusic(speaker, info, id);
  OrvanSFX::StopAudioHolder(id, AudioType::Music);  // fading out
  // Leaves the old fade 0.8 s short of its end when the new track takes over the voice.
  Advance(0.2);
  OrvanSFX::Play3DMusic(speaker, Info("b", AudioType::Music), id);  // same voice, new track
  // Runs past the point where the old fade would have ended. If it were still alive, it would have
  // lowered the volume and stopped the new track.
  Advance(1.5);
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_FLOAT_EQ(speaker->volume(), OrvanSFX::GetAudioHolder(id, AudioType::Music)->targetVolume());
}

TEST_F(ChannelManagerTest, ADestroyedSourceEndsItsFade) {
  auto* object = engine::GameObject::Create("Speaker");
  auto* speaker = object->AddComponent<engine::audio::AudioSource>();
  AudioInfo info = Info("a", AudioType::Music);
  info.fadeInTime = 1.0f;
  SoundId id;
  OrvanSFX::Play3DMusic(speaker, info, id);
  // Destroys the source in the middle of its 1 s fade. The holder stays in the channel, but its
  // reference to the source now reads as empty.
  engine::Object::DestroyImmediate(object);
  Advance(0.5);  // no crash; the fade is dropped
  EXPECT_FALSE(OrvanSFX::GetAudioHolder(id, AudioType::Music)->source);
}

// Adds an SFX entry that has a key instead of a clip. The fixture's executor only queues load
// jobs, so a test decides with RunLoads when the load happens and can act while it is pending.
class LoadByKeyTest : public ChannelManagerTest {
 protected:
  LoadByKeyTest() {
    group_ = Group(AudioType::SFX, {"keyed"});
    // Group() fills in a ready clip, which has to be cleared or there would be nothing to load.
    group_->clips[0]->clip = nullptr;
    group_->clips[0]->loadsByKey = true;
    group_->clips[0]->clipReference = "ui_click";  // a sound-bank clip
    OrvanSFX::AddSceneAudio({group_});
  }
  ClipGroupPtr group_;
};

TEST_F(LoadByKeyTest, TheFirstPlayLoadsThenPlays) {
  const SoundId id = Play(Info("keyed"));
  EXPECT_FALSE(Holder(id).source->isPlaying());
  RunLoads();
  // RunLoads only does the work; the result arrives on the next frame, so both calls are needed.
  Advance(0.05);
  EXPECT_TRUE(group_->clips[0]->AudioLoaded());
  EXPECT_TRUE(Holder(id).source->isPlaying());
  EXPECT_NE(group_->clips[0]->clip, nullptr);
}

TEST_F(LoadByKeyTest, ALateLoadDoesNotPlayOnAStoppedOrReusedVoice) {
  const SoundId id = Play(Info("keyed"));
  // Stops the voice while the load is pending. The load still finishes and the clip is kept; only
  // the play that waited for it is dropped.
  OrvanSFX::StopAudioHolder(id, AudioType::SFX);
  RunLoads();
  Advance(0.05);
  EXPECT_FALSE(Holder(id).source->isPlaying());
  EXPECT_TRUE(group_->clips[0]->AudioLoaded());

  const SoundId loaded = Play(Info("keyed"));  // loaded now: plays at once
  EXPECT_TRUE(Holder(loaded).source->isPlaying());
}

TEST_F(LoadByKeyTest, AFailedLoadPlaysNothingAndTriesAgain) {
  group_->clips[0]->clipReference = "no_such_clip";
  const SoundId id = Play(Info("keyed"));
  RunLoads();
  Advance(0.05);
  EXPECT_FALSE(group_->clips[0]->AudioLoaded());
  EXPECT_FALSE(Holder(id).source->isPlaying());
  // A failed load logs no error, unlike an unknown clip id.
  EXPECT_TRUE(log_.Texts(engine::LogLevel::Error).empty());
  Play(Info("keyed"));
  // RunLoads emptied the queue, so the one job here comes from the second play: a failure is not
  // remembered.
  EXPECT_EQ(jobs_.size(), 1u);  // a new load
}

TEST_F(LoadByKeyTest, DestroyingTheManagerReleasesLoads) {
  Play(Info("keyed"));
  RunLoads();
  Advance(0.05);
  // Checked first, because the clip has to be held now for its release below to mean anything.
  ASSERT_TRUE(engine::audio::AudioSystem::Current().clips().IsHeld("ui_click"));
  // The test shares ownership of the group, so the entry can still be read after its manager is
  // gone.
  engine::Object::DestroyImmediate(&sfx_.gameObject());
  EXPECT_FALSE(group_->clips[0]->AudioLoaded());
  EXPECT_FALSE(engine::audio::AudioSystem::Current().clips().IsHeld("ui_click"));
}

}  // namespace
}  // namespace orvan
