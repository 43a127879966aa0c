/*
 * Builds a scene of text lines, bars and sound objects, then refreshes it from the audio state
 * every frame. BuildAudioDemo creates the service before the sounds and hands the panel its
 * widgets while the panel is still inactive. From then on Update reads the keys, rewrites the
 * labels and redraws the meters, in that order. Keys and scripted callers go through the same
 * public operations, so both leave the same traces in playing_ and the "Last sound" line.
 */
#include "apps/demos/audio/audio_demo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/audio_system.h"
#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/input/input_world.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/render/texture.h"
#include "toolkit/interface/audio/audio_service_builder.h"
#include "toolkit/interface/audio/orvan_sfx.h"
#include "toolkit/interface/audio/sfx_companions.h"

namespace zorp::demos {

using namespace engine;
using engine::render::SpriteRenderer;
using engine::render::WorldText;
using orvan::OrvanSFX;

namespace {

// World x where the text lines start; the bars start 1.6 further right, at -6.7.
constexpr float kLeft = -8.3f;
constexpr float kLevelWidth = 9.0f;
constexpr float kSpectrumHeight = 2.6f;
// DrawMeters reads four bins per bar, so 48 bars use 192 of its 1024 bins. More than 256 bars
// would index past the end of that buffer.
constexpr int kSpectrumBars = 48;

WorldText* AddLine(const std::string& name, float x, float y, float size, Color color) {
  GameObject* object = GameObject::Create(name);
  object->transform().SetPosition({x, y, 0});
  auto* text = object->AddComponent<WorldText>();
  text->alignment = render::TextAlignment::Left;
  text->fontSize = size;
  text->color = color;
  return text;
}

// A one-unit white square whose left (or bottom) edge stays put as it is scaled.
SpriteRenderer* AddBar(const std::string& name, Vector2 at, Vector2 pivot, Color color) {
  GameObject* object = GameObject::Create(name);
  object->transform().SetPosition({at.x, at.y, 0});
  auto* bar = object->AddComponent<SpriteRenderer>();
  bar->sprite = std::make_shared<const render::Sprite>(render::Sprite{"white", render::Texture::White(), {0, 0, 1, 1}, pivot, 1.0f, {}});
  bar->color = color;
  return bar;
}

// Every call makes a separate object, which is what lets the two "pop" sounds carry different pan
// effects.
orvan::Play2DSFX* Sound(const std::string& clipId) {
  auto* sound = GameObject::Create("Sound " + clipId)->AddComponent<orvan::Play2DSFX>();
  sound->audioInfo.clipID = clipId;
  sound->playOneShot = true;
  return sound;
}

}  // namespace

void AudioDemoPanel::NextTrack() {
  orvan::AudioInfo info;
  info.audioType = orvan::AudioType::Music;
  // The post-increment makes the first call play entry 0, and the remainder wraps the fourth call
  // back to it.
  info.clipID = kTracks[track_++ % 3];
  info.loop = true;
  info.fadeInTime = 3.0f;
  info.fadeOutTime = 2.0f;
  // StopMusic passes the same musicId_, so it must stay the id used for every track.
  OrvanSFX::Play2DMusic(info, musicId_);
  playing_ = info.clipID;
  Log::Info("Music: " + playing_);
}

// Leaves track_ alone: stopping during music_menu makes the next NextTrack start music_game.
// Clearing playing_ turns the label to "stopped" at once, without waiting for the fade.
void AudioDemoPanel::StopMusic() {
  OrvanSFX::StopAudioHolder(musicId_, orvan::AudioType::Music);
  playing_.clear();
}

void AudioDemoPanel::PlayEffect(int index) {
  // The bound is the number of sounds built, so before the scene is wired every index is ignored.
  // BuildAudioDemo adds one sound per kEffects entry, which keeps the name lookup below in range
  // too.
  if (index < 0 || index >= static_cast<int>(effectSounds.size())) return;
  effectSounds[static_cast<size_t>(index)]->PlayAudio();
  Played(kEffects[index]);
}

void AudioDemoPanel::Lick() {
  lick->PlayAudio();
  Played("lick");
}

void AudioDemoPanel::Pop(bool left) {
  (left ? popLeft : popRight)->PlayAudio();
  Played(left ? "pop (left)" : "pop (right)");
}

// Asks for the opposite of the service's current flag and keeps no copy here; Update reads the
// flag back for the label. Without a service the key does nothing.
void AudioDemoPanel::ToggleEffects() {
  if (OrvanSFX* service = OrvanSFX::Instance().Get()) service->SFXToggleChanged(!service->canPlaySFX);
}

void AudioDemoPanel::ChangeVolume(float delta) {
  // Clamping absorbs the last partial step: 0.95 plus 0.1 gives 1.0, and lowering from 0 stays at
  // 0.
  audio::AudioListener::SetVolume(std::clamp(audio::AudioListener::volume() + delta, 0.0f, 1.0f));
}

// Records the request, not the audible result: the line changes even while effects are switched
// off.
void AudioDemoPanel::Played(const std::string& what) { last->SetText("Last sound: " + what); }

// Turns the held state into a single press by remembering in down_ the keys seen down at the
// previous call. Each key must be polled once per frame: a second call in the same frame returns
// false, and a skipped frame could miss a release. With no keyboard, a key counts as released.
bool AudioDemoPanel::Pressed(const char* key) {
  const input::DevicePtr keyboard = input::WorldInput().MostRecent(input::DeviceClass::Keyboard);
  const input::Control* control = keyboard ? keyboard->FindControl(key) : nullptr;
  const bool isDown = control && control->IsPressed();
  const auto was = std::find(down_.begin(), down_.end(), key);
  if (!isDown) {
    if (was != down_.end()) down_.erase(was);
    return false;
  }
  if (was != down_.end()) return false;
  down_.emplace_back(key);
  return true;
}

void AudioDemoPanel::ReadKeys() {
  static const char* const kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  // Key "1" plays effect 0 and "9" plays effect 8, round_win.
  for (int i = 0; i < 9; ++i)
    if (Pressed(kDigits[i])) PlayEffect(i);
  if (Pressed("m")) NextTrack();
  if (Pressed("s")) StopMusic();
  if (Pressed("space")) Lick();
  if (Pressed("leftArrow")) Pop(true);
  if (Pressed("rightArrow")) Pop(false);
  if (Pressed("t")) ToggleEffects();
  if (Pressed("upArrow")) ChangeVolume(0.1f);
  if (Pressed("downArrow")) ChangeVolume(-0.1f);
  // Handled here because the audio demo passes RunDemoFrames no event handler that could react to
  // Escape.
  if (Pressed("escape") && render::RenderWorld::Current().backend) render::RenderWorld::Current().backend->Close();
}

void AudioDemoPanel::DrawMeters() {
  audio::AudioOutput& output = audio::AudioSystem::Current().output();
  std::vector<float> samples(1024);
  for (size_t channel = 0; channel < levels.size(); ++channel) {
    output.GetOutputData(samples, static_cast<int>(channel));
    float sum = 0.0f;
    for (float s : samples) sum += s * s;
    // The root mean square follows loudness over the whole buffer. A sine of amplitude 0.3 has an
    // rms of about 0.21; times 3 and the 9-unit width, that is a bar of about 5.7 units. From an
    // rms of one third the bar is full, and 0.02 keeps a sliver in silence.
    const float rms = std::sqrt(sum / static_cast<float>(samples.size()));
    levels[channel]->transform().SetLocalScale({std::max(0.02f, std::min(1.0f, rms * 3.0f) * kLevelWidth), 0.3f, 1.0f});
  }
  std::vector<float> bins(1024);
  const bool haveSpectrum = output.GetSpectrumData(bins, 0);
  for (size_t b = 0; b < spectrum.size(); ++b) {
    // Low bins matter most for music: bar b covers bins 4b .. 4b+3 (0 to about 4.5 kHz).
    float level = 0.0f;
    // Takes the peak of the four bins, so one strong tone is not averaged away. Bar 47 reads bins
    // 188 to 191. Without a spectrum the level stays 0 and the bars drop to their minimum.
    for (size_t k = 0; haveSpectrum && k < 4; ++k) level = std::max(level, bins[b * 4 + k]);
    spectrum[b]->transform().SetLocalScale({0.25f, std::max(0.02f, std::min(1.0f, level * 6.0f) * kSpectrumHeight), 1.0f});
  }
}

void AudioDemoPanel::Update() {
  // Keys come first, so the labels below already show what this frame's presses changed.
  ReadKeys();
  OrvanSFX* service = OrvanSFX::Instance().Get();
  music->SetText("Music: " + (playing_.empty() ? std::string("stopped") : playing_));
  effects->SetText(std::string("Sound effects: ") + (service && service->canPlaySFX ? "on" : "off"));
  char text[48];
  // Repeated 0.1 steps are not exact in float; rounding avoids showing 69% for a value just under
  // 0.7.
  std::snprintf(text, sizeof text, "Master volume: %d%%", static_cast<int>(std::lround(audio::AudioListener::volume() * 100)));
  volume->SetText(text);
  DrawMeters();
}

AudioDemoPanel* BuildAudioDemo(const std::string& dataFolder) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag(render::Camera::kMainCameraTag);
  cameraObject->transform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<render::Camera>()->backgroundColor = Color(0.09f, 0.09f, 0.13f, 1.0f);

  OrvanSFX& service = orvan::CreateAudioService(orvan::LoadPersistentClipGroups(dataFolder, audio::AudioSystem::Current().clips()));
  // These are the service's own volumes; the Up and Down keys change the listener's volume
  // instead.
  service.sfxVolume = service.musicVolume = 0.8f;

  const Color text(0.9f, 0.92f, 1.0f, 1.0f);
  const Color accent(0.55f, 0.85f, 1.0f, 1.0f);
  const Color level(0.35f, 0.8f, 0.47f, 1.0f);
  const Color band(0.9f, 0.63f, 0.24f, 1.0f);
  AddLine("Title", kLeft, 4.1f, 0.8f, accent)->SetText("Zorp audio demo");
  GameObject* panelObject = GameObject::Create("Panel");
  // Update dereferences the text pointers unchecked, so the panel stays inactive until everything
  // is assigned.
  panelObject->SetActive(false);
  auto* panel = panelObject->AddComponent<AudioDemoPanel>();
  panel->music = AddLine("Music", kLeft, 3.1f, 0.55f, text);
  panel->effects = AddLine("Effects", kLeft, 2.4f, 0.55f, text);
  panel->volume = AddLine("Volume", kLeft, 1.7f, 0.55f, text);
  panel->last = AddLine("Last", kLeft, 1.0f, 0.55f, text);
  panel->last->SetText("Last sound: none");
  AddLine("Left label", kLeft, 0.2f, 0.4f, text)->SetText("Left");
  AddLine("Right label", kLeft, -0.4f, 0.4f, text)->SetText("Right");
  // Left then right, because DrawMeters uses the position in this list as the output channel. The
  // pivot at x 0 makes the bars grow rightwards only.
  panel->levels = {AddBar("Left level", {kLeft + 1.6f, 0.2f}, {0.0f, 0.5f}, level),
                   AddBar("Right level", {kLeft + 1.6f, -0.4f}, {0.0f, 0.5f}, level)};
  AddLine("Spectrum label", kLeft, -1.0f, 0.4f, text)->SetText("Spectrum");
  for (int b = 0; b < kSpectrumBars; ++b)
    panel->spectrum.push_back(AddBar("Band " + std::to_string(b), {kLeft + 1.6f + 0.3f * b, -3.9f}, {0.0f, 0.0f}, band));
  AddLine("Help 1", kLeft, -4.3f, 0.32f, accent)->SetText("M next track   S stop music   1-9 effects   Space lick");
  AddLine("Help 2", kLeft, -4.75f, 0.32f, accent)
      ->SetText("Left / Right panned pop   T effects on / off   Up / Down volume   Esc quits");

  // The order must match kEffects, since PlayEffect uses one index for both the sound and its
  // name.
  for (const char* id : AudioDemoPanel::kEffects) panel->effectSounds.push_back(Sound(id));
  panel->lick = Sound("lick");
  panel->popLeft = Sound("pop");
  panel->popLeft->gameObject().AddComponent<orvan::OrvanStereoPanEffect>()->panValue = -1.0f;
  panel->popRight = Sound("pop");
  panel->popRight->gameObject().AddComponent<orvan::OrvanStereoPanEffect>()->panValue = 1.0f;
  panelObject->SetActive(true);
  return panel;
}

}  // namespace zorp::demos
