/*
 * Builds the motion showcase section by section, with the helpers storing the pointers they create
 * in one MotionDemo. BuildMotionDemo then gives a copy of that struct to a Director, whose
 * routines and timers drive the movers, the camera switch, the fades and the spark pulses; the
 * meter, the puck and the remaining effects run on their own components or tweens. Several objects
 * are created inactive, configured and then activated, so that their components wake up with their
 * settings in place. Camera changes and clicks travel through static events, which link the
 * sections without direct pointers.
 */
#include "apps/demos/motion/demo_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/physics2d/collider2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"
#include "platform/render/virtual_camera.h"
#include "platform/tween/tween.h"
#include "toolkit/interface/input/input_manager.h"
#include "toolkit/motion/behaviours/transform_behaviours.h"
#include "toolkit/motion/camera/camera_effects.h"
#include "toolkit/motion/effects/timed_effects.h"
#include "toolkit/motion/meters/meter_ui.h"
#include "toolkit/motion/raycast/game_raycasting.h"

namespace zorp::demos {

using namespace engine;
using namespace engine::render;

namespace {

constexpr int kLitLayer = 3;  // only the lamp's layer is lit, so the light tints nothing else
constexpr float kSquareUnits = 1.0f;  // demo/square: 32 pixels at 32 pixels per unit

SpriteRenderer* AddSprite(const std::string& name, const std::string& key, Vector3 position, Transform* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  // This is a world position, set after parenting, so a child lands at the given point wherever
  // its parent stands.
  object->transform().SetPosition(position);
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->sprite = RenderWorld::Current().sprites.Find(key);
  // A missing sprite is logged but the renderer is still returned, so callers can chain on the
  // result without a null check.
  if (!renderer->sprite) Log::Warning("Motion demo: sprite '" + key + "' is missing");
  return renderer;
}

// A white disc of `diameter` world units (demo/window is 2 units wide), tinted.
SpriteRenderer* AddDisc(const std::string& name, Vector3 position, float diameter, Color color) {
  SpriteRenderer* disc = AddSprite(name, "demo/window", position);
  // The sprite's own width is divided out: a diameter of 0.64 gives a scale of 0.32, and 2 * 0.32
  // is 0.64 again.
  disc->transform().SetLocalScale({diameter / 2.0f, diameter / 2.0f, 1.0f});
  disc->color = color;
  return disc;
}

// A plain rectangle of `size` world units made from the square sprite.
SpriteRenderer* AddBlock(const std::string& name, Vector3 position, Vector2 size, Color color,
                         Transform* parent = nullptr) {
  SpriteRenderer* block = AddSprite(name, "demo/square", position, parent);
  // The size is a local scale, so it equals world units only while the parent's scale is one.
  // Anything else on the object, such as a collider, is scaled along with it.
  block->transform().SetLocalScale({size.x / kSquareUnits, size.y / kSquareUnits, 1.0f});
  block->color = color;
  return block;
}

WorldText* AddLabel(const std::string& text, Vector3 position, float size = 0.35f) {
  auto* label = GameObject::Create("Label " + text)->AddComponent<WorldText>();
  label->transform().SetPosition(position);
  label->SetText(text);
  label->fontSize = size;
  label->color = Color(0.8f, 0.85f, 0.95f, 1.0f);
  return label;
}

orvan::VirtualCameraReferencePtr AddVirtualCamera(const std::string& id, Vector3 position, float size) {
  GameObject* object = GameObject::Create("VCam " + id);
  object->transform().SetPosition(position);
  auto record = std::make_shared<orvan::VirtualCameraReference>();
  record->virtualCamera = object->AddComponent<VirtualCamera>();
  record->virtualCamera->lens.orthographicSize = size;
  record->virtualCameraObject = object;
  record->cameraID = id;
  // Left inactive, so that creating a camera does not make it live; the choice between them is
  // made by id through the manager.
  object->SetActive(false);
  return record;
}

// Runs the demo's timeline: movers back and forth, the camera switch, the fades, the speed
// pulses and, when asked, one scripted click on the box.
class Director : public Component {
 public:
  // Takes the struct by value and so keeps its own set of pointers. Fields filled in after the
  // Director is created would not reach it.
  Director(MotionDemo demo, bool scriptedClick) : demo_(demo), scriptedClick_(scriptedClick) {}

  // Set by BuildMotionDemo after construction. The pulse timer first fires at 0.25 s and checks
  // for null, so late assignment is fine.
  orvan::ParticleSimulationSpeedLerp* pulse = nullptr;

 protected:
  void Start() override {
    // The return point equals the spot where BuildMovers places the ball, so a full cycle ends
    // where it began, 4.5 units out and back.
    StartRoutine(BackAndForth(demo_.arc, {-3.5f, 3.0f, 0.0f}, {-8.0f, 3.0f, 0.0f}));
    StartRoutine(BackAndForth(demo_.linear, {-3.5f, 2.0f, 0.0f}, {-8.0f, 2.0f, 0.0f}));
    // No targets are given because this mover's path is in its spline, whose last point equals its
    // first; one Move is already a round trip.
    StartRoutine(BackAndForth(demo_.spline, {}, {}));
    // The id has to match the one given to the second camera in BuildCameras.
    Invoke("switch camera", kCameraSwitchSeconds, [] { orvan::VirtualCameraManager::SetActiveCamera("Wide"); });
    // A fade lasts 0.8 s and this fires once a second, so a fade has 0.2 s to spare before the
    // next one reverses it.
    InvokeRepeating("fade", 0.0f, 1.0f, [this] {
      if (!demo_.fader) return;
      if (demo_.fader->fadedIn)
        demo_.fader->FadeOut();
      else
        demo_.fader->FadeIn();
    });
    InvokeRepeating("pulse", 0.25f, 2.5f, [this] {
      if (pulse) pulse->BeginAnimation();
    });
    if (scriptedClick_) StartRoutine(ScriptedClick());
  }

 private:
  // The targets are taken by value because the routine outlives the call that starts it;
  // references to the caller's temporaries would dangle after the first suspension.
  Routine BackAndForth(orvan::MovementBehaviour* mover, Vector3 there, Vector3 back) {
    // Tracks whether the mover still exists. It is tested at the top of the loop, after both waits
    // and before the pointer is used again, so destroying the mover ends the routine.
    const Ref<orvan::MovementBehaviour> alive(mover);
    for (bool out = true; alive; out = !out) {
      co_await StartRoutine(mover->Move(out ? there : back, Vector3::Zero()));
      co_await WaitForSeconds(0.2f);
    }
  }

  Routine ScriptedClick() {
    co_await WaitForSeconds(kScriptedClickSeconds);
    orvan::InputMeta meta;
    // The box's screen position is worked out at the moment of the click because the view is still
    // moving: the blend runs from about 0.5 s to 1.5 s and the click comes at 1.0 s. A point
    // computed at start would belong to another view.
    const Vector3 screen = demo_.camera->WorldToScreenPoint(demo_.clickBox->transform().position());
    meta.screenPos = {screen.x, screen.y};
    orvan::InputManager::onStartTap->Invoke(meta);
    // Puts press and release in separate frames, as a real click would be. Both use the same
    // screen point.
    co_await NextFrame();
    orvan::InputManager::onTapUp->Invoke(meta);
  }

  MotionDemo demo_;
  bool scriptedClick_;
};

void BuildCameras(MotionDemo& demo) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag(Camera::kMainCameraTag);
  cameraObject->transform().SetPosition({0, 0, -10});
  demo.camera = cameraObject->AddComponent<Camera>();
  demo.camera->backgroundColor = Color(0.08f, 0.09f, 0.14f, 1.0f);
  auto* driver = cameraObject->AddComponent<CameraDriver>();
  driver->defaultBlendTime = kBlendSeconds;
  cameraObject->AddComponent<orvan::CheckForCameraBlending>();

  GameObject* managerObject = GameObject::Create("Cameras");
  demo.cameras = managerObject->AddComponent<orvan::VirtualCameraManager>();
  demo.cameras->_brain = driver;
  demo.cameras->virtualCameras = {AddVirtualCamera("Player", {0.6f, 0.3f, -10}, 4.6f),
                                  AddVirtualCamera("Wide", {0, 0, -10}, 5.0f)};

  demo.cameraLabel = AddLabel("camera: Player", {6.0f, 4.4f, 0});
  WorldText* label = demo.cameraLabel;
  // The handlers hold the label as a plain pointer, so it must be alive whenever one of these
  // events fires.
  orvan::VirtualCameraManager::onCameraChanged->Subscribe(
      [label](const orvan::VirtualCameraReference& r) { label->SetText("camera: " + r.cameraID); });
  orvan::CheckForCameraBlending::onCameraBlendStarted->Subscribe(
      [label](const CameraBlend&) { label->SetText(label->text() + " (blending)"); });
  orvan::CheckForCameraBlending::onCameraBlendFinished->Subscribe([label] {
    std::string text = label->text();
    const std::string tail = " (blending)";
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the tail. For "camera: Wide (blending)", 23 characters minus 11 leaves "camera: Wide", to
    // which " (blended)" is then added. Without the tail nothing is cut.
    if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
      text.resize(text.size() - tail.size());
    label->SetText(text + " (blended)");
  });
}

void BuildMovers(MotionDemo& demo) {
  AddLabel("movers", {-5.75f, 4.3f, 0});
  demo.arc = AddSprite("Arc ball", "demo/ball", {-8.0f, 3.0f, 0})->gameObject().AddComponent<orvan::Arc_Movement>();
  demo.arc->duration = 1.2f;
  demo.arc->height = 0.8f;
  demo.linear = AddSprite("Line ball", "demo/ball", {-8.0f, 2.0f, 0})->gameObject().AddComponent<orvan::Linear_Movement>();
  demo.linear->smoothTime = 0.3f;
  SpriteRenderer* splineBall = AddDisc("Spline ball", {-8.0f, 1.0f, 0}, 0.64f, Color(0.4f, 0.7f, 1.0f, 1.0f));
  demo.spline = splineBall->gameObject().AddComponent<orvan::Spline_Movement>();
  demo.spline->_movementSpline = std::make_shared<Spline>(std::vector<Vector3>{
      {-8.0f, 1.0f, 0}, {-6.5f, 1.4f, 0}, {-5.0f, 0.6f, 0}, {-3.5f, 1.0f, 0}, {-5.0f, 1.4f, 0}, {-8.0f, 1.0f, 0}});
  demo.spline->speed = 4.0f;
}

void BuildClickable(MotionDemo& demo) {
  AddLabel("click", {-0.5f, 4.3f, 0});
  GameObject* raycaster = GameObject::Create("Raycaster");
  raycaster->SetActive(false);
  auto* raycasting = raycaster->AddComponent<orvan::GameRaycasting>();
  raycasting->is2D = true;
  // Copies the camera pointer, so BuildCameras has to run before this function.
  raycasting->camera = demo.camera;
  raycaster->SetActive(true);

  demo.clickBox = AddBlock("Click box", {-0.5f, 2.5f, 0}, {1.6f, 1.6f}, kClickIdle);
  GameObject& box = demo.clickBox->gameObject();
  box.SetTag("Clickable");
  box.AddComponent<physics::BoxCollider2D>()->SetSize({kSquareUnits, kSquareUnits});  // scaled with the box
  demo.clickable = box.AddComponent<orvan::BasicClickableEvent>();
  demo.clickable->oneTimeClick = false;
  SpriteRenderer* sprite = demo.clickBox;
  demo.clickable->onPointerClickEvent.Subscribe([sprite](orvan::ClickableEventBase&) {
    // Exact colour comparison works because the box is given these two constants and no blended
    // values: the first click turns it green, the second turns it back.
    sprite->color = sprite->color == kClickDone ? kClickIdle : kClickDone;
  });
}

void BuildMeter(MotionDemo& demo) {
  AddLabel("meter", {4.0f, 3.4f, 0});
  AddBlock("Meter back", {4.0f, 2.5f, 0}, {3.2f, 0.6f}, Color(0.15f, 0.17f, 0.25f, 1.0f));
  // Fills grow from the bar's left end: each is a child of a pivot that the display scales.
  auto addFill = [](const std::string& name, Color color, int order) {
    GameObject* pivot = GameObject::Create(name + " pivot");
    // The pivot stands at the fill's left end: centre 4.0 minus half the width of 3.0 is 2.5. At
    // an x scale of 0.5 the fill is 1.5 wide and reaches from 2.5 to 4.0, with its left end
    // unmoved.
    pivot->transform().SetPosition({2.5f, 2.5f, 0});
    SpriteRenderer* fill = AddBlock(name, {4.0f, 2.5f, 0}, {3.0f, 0.4f}, color, &pivot->transform());
    fill->sortingOrder = order;
    // Squeezed to zero width only after the fill is attached. Placing a child by world position
    // under a zero-scaled parent would have no valid local position to solve for.
    pivot->transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    return fill;
  };
  SpriteRenderer* preFill = addFill("Meter prefill", Color(1.0f, 0.95f, 0.8f, 1.0f), 1);
  demo.meterFill = addFill("Meter fill", kMeterFill, 2);

  GameObject* meterObject = GameObject::Create("Meter");
  meterObject->SetActive(false);
  auto* display = meterObject->AddComponent<orvan::MeterUISprite>();
  // The display receives the pivots and not the sprites; scaling a sprite directly would make it
  // grow from its centre.
  display->fill = demo.meterFill->transform().parent();
  display->preFill = preFill->transform().parent();
  display->alwaysShow = true;
  demo.meter = meterObject->AddComponent<orvan::BasicFillTimer>();
  demo.meter->meterUI = display;
  demo.meter->baseLevel = demo.meter->minLevel = 0.0f;
  demo.meter->maxLevel = 1.0f;
  // `demo` refers to a local of BuildMotionDemo, so the handler captures the component pointer
  // instead. Restarting on completion is what makes the meter loop.
  orvan::BasicFillTimer* meter = demo.meter;
  demo.meter->onTimerComplete.Subscribe([meter] { meter->StartTimer(); });
  meterObject->SetActive(true);
  // Comes after activation, so the timer starts on a live object.
  demo.meter->StartTimer(kMeterSeconds);
}

void BuildHitBox(MotionDemo& demo) {
  AddLabel("hit box", {-5.5f, -0.8f, 0});
  GameObject* zone = GameObject::Create("Hit zone");
  zone->SetActive(false);
  zone->transform().SetPosition({-5.5f, -2.5f, 0});
  auto* trigger = zone->AddComponent<physics::BoxCollider2D>();
  trigger->SetIsTrigger(true);
  // The full 1.6 is given here, unlike on the click box, because the zone itself is unscaled; the
  // scale belongs to its child sprite.
  trigger->SetSize({1.6f, 1.6f});
  demo.hitZone = AddBlock("Hit zone look", {-5.5f, -2.5f, 0}, {1.6f, 1.6f}, kZoneIdle, &zone->transform());
  demo.hitbox = zone->AddComponent<orvan::HitBoxEvent>();
  // Must match the tag set on the puck below, or the zone would never change colour.
  demo.hitbox->tagToLookFor = "Puck";
  demo.hitbox->triggerExit = true;
  SpriteRenderer* look = demo.hitZone;
  demo.hitbox->onEnterEvent.Subscribe([look] { look->color = kZoneHit; });
  demo.hitbox->onExitEvent.Subscribe([look] { look->color = kZoneIdle; });
  zone->SetActive(true);

  SpriteRenderer* puck = AddSprite("Puck", "demo/ball", {-8.3f, -2.5f, 0});
  puck->sortingOrder = 5;
  puck->gameObject().SetTag("Puck");
  puck->gameObject().AddComponent<physics::CircleCollider2D>()->SetRadius(0.3f);
  // The path from -8.3 to -2.7 is centred on the zone at -5.5. The zone spans -6.3 to -4.7, so
  // with a radius of 0.3 the puck touches it while its centre is between -6.6 and -4.4, and both
  // ends of the path lie outside.
  tween::To(tween::WorldPosition(puck->transform()), Vector3(-2.7f, -2.5f, 0), 2.0f)
      .SetEase(tween::Ease::InOutSine)
      .SetLoops(-1, tween::LoopType::PingPong);
}

// Returns the pulse component because MotionDemo has no field for it and the Director needs it.
orvan::ParticleSimulationSpeedLerp* BuildEffects(MotionDemo& demo) {
  AddLabel("effects", {3.5f, -0.8f, 0});
  // A lamp that only its own light reaches; a plain white light keeps every other layer as it is
  // (with any light on, what no light reaches is drawn dark).
  auto* ambient = GameObject::Create("Ambient light")->AddComponent<Light>();
  // The two masks complement each other: the lamp light has just bit 3 set, which is 8, and this
  // one has all the other bits. A sprite is therefore lit by one light or the other, not both.
  ambient->cullingMask = ~(1u << kLitLayer);
  SpriteRenderer* lampSprite = AddSprite("Lamp", "demo/lamp", {0.5f, -2.5f, 0});
  lampSprite->gameObject().SetLayer(kLitLayer);
  GameObject* lightObject = GameObject::Create("Lamp light");
  lightObject->SetActive(false);
  lightObject->transform().SetPosition({0.5f, -2.5f, 0});
  demo.lamp = lightObject->AddComponent<Light>();
  demo.lamp->color = Color(1.0f, 0.85f, 0.4f, 1.0f);
  demo.lamp->cullingMask = 1u << kLitLayer;
  auto* flicker = lightObject->AddComponent<orvan::LightFlickerEffect>();
  flicker->minIntensity = 0.4f;
  flicker->maxIntensity = 1.0f;
  flicker->maxDelay = 0.2f;
  lightObject->SetActive(true);

  // Squares that fade in and out together.
  GameObject* group = GameObject::Create("Fade group");
  // Stays inactive until the three squares and their alpha components exist, so the controller
  // wakes up with its children complete.
  group->SetActive(false);
  for (int i = 0; i < 3; ++i) {
    SpriteRenderer* square = AddBlock("Fading", {2.2f + 0.7f * static_cast<float>(i), -2.5f, 0}, {0.5f, 0.5f},
                                      Color(0.7f, 0.5f, 1.0f, 1.0f), &group->transform());
    square->gameObject().AddComponent<orvan::RendererAlpha>();
  }
  demo.fader = group->AddComponent<orvan::RendererAlphaFadeController>();
  demo.fader->_duration = 0.8f;
  group->SetActive(true);

  // Sparks whose simulation speed pulses.
  GameObject* sparksObject = GameObject::Create("Sparks");
  sparksObject->transform().SetPosition({5.5f, -2.5f, 0});
  auto* sparks = sparksObject->AddComponent<ParticleSystem>();
  // A fixed seed starts the random sequence the same way on each run.
  sparks->SetSeed(7);
  sparks->startColor = Color(1.0f, 0.8f, 0.3f, 1.0f);
  sparks->startSize = 0.12f;
  sparks->startSpeed = 1.2f;
  sparks->startLifetime = 0.6f;
  // At 25 sparks a second living 0.6 s, about 15 are alive at normal speed.
  sparks->emissionRate = 25.0f;
  auto* pulse = sparksObject->AddComponent<orvan::ParticleSimulationSpeedLerp>();
  pulse->particleSystem = sparks;
  pulse->targetSimulationSpeed = 3.0f;

  // A ball floating on the spot.
  SpriteRenderer* floater = AddDisc("Floater", {7.5f, -2.5f, 0}, 0.64f, Color(0.5f, 1.0f, 0.8f, 1.0f));
  floater->gameObject().AddComponent<orvan::FloatingBehaviour>()->StartFloating();
  return pulse;
}

}  // namespace

MotionDemo BuildMotionDemo(bool scriptedClick) {
  MotionDemo demo;
  BuildCameras(demo);
  BuildMovers(demo);
  BuildClickable(demo);
  BuildMeter(demo);
  BuildHitBox(demo);
  orvan::ParticleSimulationSpeedLerp* pulse = BuildEffects(demo);
  // Created last, when the struct it copies is complete.
  auto* director = GameObject::Create("Director")->AddComponent<Director>(demo, scriptedClick);
  director->pulse = pulse;
  return demo;
}

}  // namespace zorp::demos
