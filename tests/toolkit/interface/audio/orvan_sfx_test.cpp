// The audio service: routing, switches, volumes and clip tables.
#include "toolkit/interface/audio/orvan_sfx.h"

#include "tests/toolkit/interface/audio/audio_fixture.h"

namespace orvan {
namespace {

using testing::AudioFixture;
using testing::Group;
using testing::Info;

// Runs against a service with one small clip group per channel. The tests read and change the
// service's fields directly through the reference, then let frames pass to see the effect.
class OrvanSFXTest : public AudioFixture {
 protected:
  OrvanSFXTest()
      : service_(MakeService({Group(AudioType::SFX, {"hit", "pop"}), Group(AudioType::Dialogue, {"line"}),
                              Group(AudioType::Music, {"song"}), Group(AudioType::Ambience, {"wind"})})) {}

  // The holder is used without a null check, so the id must belong to a sound that still has a
  // holder under the given type.
  float VolumeOf(const SoundId& id, AudioType type) { return OrvanSFX::GetAudioHolder(id, type)->source->volume(); }

  OrvanSFX& service_;
};

TEST_F(OrvanSFXTest, IsTheWorldsSingleService) {
  EXPECT_EQ(OrvanSFX::Instance().Get(), &service_);
  EXPECT_EQ(service_.audios.size(), 4u);
  engine::Ref<engine::GameObject> second(engine::GameObject::Create("Second"));
  second->AddComponent<OrvanSFX>();
  Advance(0.05);
  EXPECT_FALSE(second);  // the copy destroyed itself
  EXPECT_EQ(OrvanSFX::Instance().Get(), &service_);
}

// A blocked call treats the caller's id in one of two ways: 2D ambience and 3D music set it to
// zero, 2D music leaves it alone. The ids of these calls start non-zero, so a call that failed to
// clear its id would be noticed.
TEST_F(OrvanSFXTest, SwitchedOffChannelsPlayNothing) {
  service_.AmbienceToggleChanged(false);
  service_.MusicToggleChanged(false);

  SoundId ambience = SoundId::New(engine::Random::Shared());
  OrvanSFX::Play2DAmbience(Info("wind", AudioType::Ambience), ambience);
  EXPECT_TRUE(ambience.IsZero());

  const SoundId before = SoundId::New(engine::Random::Shared());
  SoundId music = before;
  OrvanSFX::Play2DMusic(Info("song", AudioType::Music), music);
  EXPECT_EQ(music, before);  // left as it was

  auto* speaker = engine::GameObject::Create("Speaker")->AddComponent<engine::audio::AudioSource>();
  SoundId music3D = before;
  OrvanSFX::Play3DMusic(speaker, Info("song", AudioType::Music), music3D);
  EXPECT_TRUE(music3D.IsZero());
  EXPECT_FALSE(OrvanSFX::IsPlayingMusic());

  SoundId ambience3D;
  OrvanSFX::Play3DAmbience(speaker, Info("wind", AudioType::Ambience), ambience3D);  // no switch on 3D ambience
  EXPECT_FALSE(ambience3D.IsZero());
}

// Each target is compared with the volume last applied, and the steps build on each other. From
// 0.5, the targets 0.505 and 0.509 are too close and change nothing; 0.55 is 0.05 away and is
// applied; 0.545 is then too close to 0.55. The tolerance therefore lies between 0.009 and 0.05.
TEST_F(OrvanSFXTest, VolumesAreAppliedOnlyWhenTheyMoveByMoreThanTheTolerance) {
  SoundId id;
  OrvanSFX::Play2DSFX(Info("hit"), false, id);
  EXPECT_FLOAT_EQ(VolumeOf(id, AudioType::SFX), 0.5f);
  struct Step {
    float target;
    float applied;
  };
  for (const Step& step : std::vector<Step>{{0.505f, 0.5f}, {0.509f, 0.5f}, {0.55f, 0.55f}, {0.545f, 0.55f}, {0.2f, 0.2f}}) {
    service_.targetSfxVolume = step.target;
    Advance(0.05);
    EXPECT_FLOAT_EQ(VolumeOf(id, AudioType::SFX), step.applied) << "target " << step.target;
  }
}

TEST_F(OrvanSFXTest, SwitchingSfxOffSilencesSfxButNotDialogue) {
  SoundId sfx, line;
  // Both sounds loop so that their holders outlast the frames stepped below.
  AudioInfo looping = Info("hit");
  looping.loop = true;
  OrvanSFX::Play2DSFX(looping, false, sfx);
  AudioInfo dialogue = Info("line", AudioType::Dialogue);
  dialogue.loop = true;
  // Dialogue goes through the same call as effects; the type in its info decides the channel,
  // which is why its holder is found under Dialogue.
  OrvanSFX::Play2DSFX(dialogue, false, line);
  service_.targetSfxVolume = 0.8f;
  Advance(0.05);

  service_.SFXToggleChanged(false);
  EXPECT_FLOAT_EQ(VolumeOf(sfx, AudioType::SFX), 0.0f);
  EXPECT_FLOAT_EQ(VolumeOf(line, AudioType::Dialogue), 0.5f);
  EXPECT_FALSE(OrvanSFX::GetAudioEnabled(AudioType::SFX));
  EXPECT_TRUE(OrvanSFX::GetAudioEnabled(AudioType::Dialogue));
  // This frame matters: while the channel is off, the applied volume becomes 0, and that is what
  // switching on restores. The target of 0.8 returns with the next frame.
  Advance(0.05);

  service_.SFXToggleChanged(true);
  EXPECT_FLOAT_EQ(VolumeOf(sfx, AudioType::SFX), 0.0f);  // the last applied volume followed the switch
  Advance(0.05);
  EXPECT_FLOAT_EQ(VolumeOf(sfx, AudioType::SFX), 0.8f);
}

// The counterpart of the test above. No frame passes between the two toggles, so the last applied
// volume is still 0.5 and comes back at once. The events are raised inside the toggle calls, in
// order.
TEST_F(OrvanSFXTest, TogglesWithinOneFrameRestoreTheLevelAndRaiseEvents) {
  SoundId sfx;
  AudioInfo looping = Info("hit");
  looping.loop = true;
  OrvanSFX::Play2DSFX(looping, false, sfx);
  std::vector<bool> raised;
  OrvanSFX::sfxToggleChanged().Subscribe([&](bool on) { raised.push_back(on); });
  service_.SFXToggleChanged(false);
  service_.SFXToggleChanged(true);
  EXPECT_FLOAT_EQ(VolumeOf(sfx, AudioType::SFX), 0.5f);
  EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

TEST_F(OrvanSFXTest, VolumeTransitionReachesItsTargetAndTheFrameStepWinsWhileOn) {
  service_.canPlayDialogue = false;  // off, so the per-frame step leaves the routine's writes alone
  OrvanSFX::ChangeAudioVolume(AudioType::Dialogue, 0.0f, 1.0f);
  Advance(0.5);
  // Halfway through a one-second fade from 0.5 to 0 the level is about 0.25; the margin allows for
  // the size of a frame.
  EXPECT_NEAR(service_.dialogueVolume, 0.25f, 0.03f);
  Advance(0.6);
  EXPECT_FLOAT_EQ(service_.dialogueVolume, 0.0f);
  // This call ends at 0.5, so its 1.0f is not the level that is reached.
  OrvanSFX::ChangeAudioVolume(AudioType::Dialogue, 1.0f);  // back to the waking volume
  Advance(1.1);
  EXPECT_FLOAT_EQ(service_.dialogueVolume, 0.5f);

  OrvanSFX::ChangeAudioVolume(AudioType::SFX, 0.0f, 1.0f);  // switched on: the target is set back every frame
  Advance(1.2);
  EXPECT_FLOAT_EQ(service_.sfxVolume, service_.targetSfxVolume);
}

// Registrations are counted per group, not per clip. Here a stands at 2 and b at 1; the first
// removal takes a to 1 and changes no table, the second takes it to 0, which drops "onlyA" and
// hands "shared" over to b.
TEST_F(OrvanSFXTest, SceneAssetRegistrationsAreCountedPerGroup) {
  const ClipGroupPtr a = Group(AudioType::SFX, {"shared", "onlyA"});
  const ClipGroupPtr b = Group(AudioType::SFX, {"shared", "onlyB"});
  OrvanAudioManager& sfx = service_.Manager(AudioType::SFX);
  OrvanSFX::AddSceneAudio({a});
  OrvanSFX::AddSceneAudio({a});  // added by a second scene as well
  OrvanSFX::AddSceneAudio({b});
  EXPECT_EQ(sfx.clipDictionary.at("shared"), a->clips[0]);  // the first registration wins

  OrvanSFX::RemoveSceneAudio({a});  // one of the two scenes goes: the other still needs a
  EXPECT_EQ(sfx.clipDictionary.count("onlyA"), 1u);
  EXPECT_EQ(sfx.clipDictionary.at("shared"), a->clips[0]);

  OrvanSFX::RemoveSceneAudio({a});
  EXPECT_EQ(sfx.clipDictionary.count("onlyA"), 0u);
  ASSERT_EQ(sfx.clipDictionary.count("shared"), 1u);  // still brought by b
  EXPECT_EQ(sfx.clipDictionary.at("shared"), b->clips[0]);
  EXPECT_EQ(sfx.clipDictionary.count("hit"), 1u);      // persistent clips stay

  OrvanSFX::RemoveSceneAudio({a});  // removed more often than added: nothing changes
  // This is a new group that merely reuses the id of a persistent clip. Matching by clip id would
  // wrongly drop "hit".
  OrvanSFX::RemoveSceneAudio({Group(AudioType::SFX, {"hit"})});  // never registered: nothing changes
  EXPECT_EQ(sfx.clipDictionary.count("hit"), 1u);
  EXPECT_EQ(sfx.clipDictionary.count("onlyB"), 1u);
}

TEST_F(OrvanSFXTest, ActiveSceneChangeRebuildsFromTheSceneAudioAndKeepsRegistrations) {
  OrvanSFX::AddSceneAudio({Group(AudioType::SFX, {"asset"})});
  engine::Scene* first = world().scenes().CreateScene("First");
  world().scenes().SetActiveScene(first);
  OrvanAudioManager& sfx = service_.Manager(AudioType::SFX);
  EXPECT_EQ(sfx.clipDictionary.count("asset"), 1u);  // no scene audio: tables as they were

  auto* sceneAudio = engine::GameObject::Create("SceneAudio")->AddComponent<OrvanSceneAudio>();
  // Filled before the switch below, because the change of active scene is what rebuilds the
  // tables. "hit" also exists among the persistent clips, which shows which of the two takes
  // precedence.
  sceneAudio->sfxClips.push_back(Group(AudioType::SFX, {"scene", "hit"}));
  engine::Scene* second = world().scenes().CreateScene("Second");
  world().scenes().SetActiveScene(second);
  EXPECT_EQ(sfx.clipDictionary.count("scene"), 1u);
  EXPECT_EQ(sfx.clipDictionary.at("hit"), sceneAudio->sfxClips[0]->clips[1]);  // scene groups first
  EXPECT_EQ(sfx.clipDictionary.count("pop"), 1u);
  EXPECT_EQ(sfx.clipDictionary.count("asset"), 1u);
}

// Most changes come faster than the 0.2 s fade-out, so voices overlap. With changes at 0, 0.5 and
// 0.6 s, the first track fades until 0.7 and the second until 0.8 while the third starts: three
// voices. The bound holds over 300 changes only if finished voices are used again.
TEST_F(OrvanSFXTest, TrackChangesReuseTheMusicVoices) {
  OrvanAudioManager& music = service_.Manager(AudioType::Music);
  AudioInfo track = Info("song", AudioType::Music);
  track.loop = true;
  track.fadeInTime = 0.2f;
  track.fadeOutTime = 0.2f;
  SoundId id;
  for (int change = 0; change < 300; ++change) {
    OrvanSFX::Play2DMusic(track, id);
    Advance(change % 3 == 0 ? 0.5 : 0.1);
  }
  EXPECT_LE(music.audioHolders2D.size(), 3u);
  AudioHolder* playing = OrvanSFX::GetAudioHolder(id, AudioType::Music);
  ASSERT_NE(playing, nullptr);
  EXPECT_TRUE(playing->source->isPlaying());
  // An effect must still find a free source after all the track changes.
  SoundId effect;
  OrvanSFX::Play2DSFX(Info("hit"), false, effect);
  EXPECT_FALSE(effect.IsZero());
  EXPECT_FALSE(log_.Contains("every source slot is taken"));
}

TEST_F(OrvanSFXTest, WithoutAServiceNothingPlays) {
  // From here on service_ refers to a destroyed object and must not be used; the static calls have
  // to cope alone, with a zero id, a volume of 0.5 and a null holder.
  engine::Object::DestroyImmediate(&service_.gameObject());
  SoundId id = SoundId::New(engine::Random::Shared());
  OrvanSFX::Play2DAmbience(Info("wind", AudioType::Ambience), id);
  EXPECT_TRUE(id.IsZero());
  EXPECT_FLOAT_EQ(OrvanSFX::GetVolume(AudioType::SFX), 0.5f);
  EXPECT_EQ(OrvanSFX::GetAudioHolder(id, AudioType::SFX), nullptr);
}

TEST_F(OrvanSFXTest, TwoWorldsHaveTwoServices) {
  engine::TestDriver other;  // becomes current for its lifetime
  engine::audio::AudioSystemOptions options;
  options.useDevice = false;
  engine::audio::AudioSystem::Install(other.world(), options);
  // The service of the fixture's world still exists, so the lookup must go by the current world
  // and not by a process-wide pointer.
  EXPECT_FALSE(OrvanSFX::Instance());
}

}  // namespace
}  // namespace orvan
