/*
 * Builds a fixed scene in the current world and returns raw pointers to its main parts, so a
 * caller can reach them later. Sprites go through AddSprite, which creates the object, places it
 * and looks up its image by key. Movement comes from components and a tween. The lamp needs three
 * pieces to agree: the controller text, the Animator that plays it, and LampSwitch, which fires
 * the trigger the text declares.
 */
#include "apps/demos/render/demo_scene.h"

#include <string>

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/render/render_world.h"
#include "platform/render/virtual_camera.h"
#include "platform/tween/tween.h"

namespace zorp::demos {

using namespace engine;
using namespace engine::render;

namespace {

// Off: grey. On: warm yellow. The trigger "switch" turns it on.
constexpr const char* kLampController = R"({
  "parameters": [{"name": "switch", "type": "trigger"}],
  "defaultState": "Off",
  "clips": [
    {"name": "off", "length": 1, "tracks": [
      {"property": "color.r", "interpolation": "constant", "keys": [{"time": 0, "value": 0.4}]},
      {"property": "color.g", "interpolation": "constant", "keys": [{"time": 0, "value": 0.4}]},
      {"property": "color.b", "interpolation": "constant", "keys": [{"time": 0, "value": 0.4}]}]},
    {"name": "on", "length": 1, "tracks": [
      {"property": "color.r", "interpolation": "constant", "keys": [{"time": 0, "value": 1.0}]},
      {"property": "color.g", "interpolation": "constant", "keys": [{"time": 0, "value": 0.85}]},
      {"property": "color.b", "interpolation": "constant", "keys": [{"time": 0, "value": 0.2}]}]}
  ],
  "states": [{"name": "Off", "clip": "off"}, {"name": "On", "clip": "on"}],
  "transitions": [{"from": "Off", "to": "On", "conditions": [{"parameter": "switch", "mode": "if"}]}]
})";

// Fires the lamp's trigger once, a fixed time after the scene starts.
class LampSwitch : public Component {
 public:
  explicit LampSwitch(animation::Animator* animator) : animator_(animator) {}

 protected:
  void Start() override {
    Invoke("switch", kLampSwitchSeconds, [this] {
      // The animator is tested when the call fires, not when it is scheduled, because a second
      // passes in between. The trigger name must match the parameter in kLampController; no
      // transition leads back to Off, so the lamp stays on.
      if (animator_) animator_->SetTrigger("switch");
    });
  }

 private:
  Ref<animation::Animator> animator_;
};

// The position is in world space even under a parent: the checker passes the same {0, 1.5, 0} as
// its window and lands centred on it. A missing sprite only logs a warning and the renderer is
// still returned, so callers use the result without a null check.
SpriteRenderer* AddSprite(const std::string& name, const std::string& key, Vector3 position, int order,
                          Transform* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform().SetPosition(position);
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->sprite = RenderWorld::Current().sprites.Find(key);
  if (!renderer->sprite) Log::Warning("Render demo: sprite '" + key + "' is missing");
  renderer->sortingOrder = order;
  return renderer;
}

}  // namespace

RenderDemo BuildRenderDemo() {
  RenderDemo demo;
  // Listed back to front, and set before the panel names one of them: panel and title share a
  // spot, and the layer keeps the panel behind.
  RenderWorld::Current().sortingLayers.Set({"Background", "Default", "Foreground"});

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag(Camera::kMainCameraTag);
  cameraObject->transform().SetPosition({0, 0, -10});
  demo.camera = cameraObject->AddComponent<Camera>();
  demo.camera->backgroundColor = Color(0.08f, 0.09f, 0.14f, 1.0f);
  // Clears bit 2 (mask value 4) and leaves the other layers as they were, so the UI label is left
  // to the canvas camera and not drawn twice.
  demo.camera->cullingMask &= ~(1u << kDemoUiLayer);
  // A driver and one virtual camera: the view is placed the way game scenes place it.
  cameraObject->AddComponent<CameraDriver>();
  GameObject* vcamObject = GameObject::Create("Virtual Camera");
  vcamObject->transform().SetPosition({0, 0, -10});
  vcamObject->AddComponent<VirtualCamera>()->lens.orthographicSize = 5.0f;

  SpriteRenderer* panel = AddSprite("Panel", "demo/panel", {0, -3, 0}, 0);
  panel->sortingLayerName = "Background";
  demo.title = GameObject::Create("Title")->AddComponent<WorldText>();
  demo.title->transform().SetPosition({0, -3, 0});
  demo.title->SetText("Zorp render demo");
  demo.title->fontSize = 0.8f;

  demo.pill = AddSprite("Pill", "demo/pill", {-4.4f, 1.5f, 0}, 1);
  demo.ball = AddSprite("Ball", "demo/ball", {-5.0f, 1.5f, 0}, 2);

  GameObject* windowObject = GameObject::Create("Window");
  windowObject->transform().SetPosition({0, 1.5f, 0});
  demo.window = windowObject->AddComponent<SpriteMask>();
  demo.window->sprite = RenderWorld::Current().sprites.Find("demo/window");
  demo.checker = AddSprite("Checker", "demo/checker", {0, 1.5f, 0}, 0, &windowObject->transform());
  demo.checker->transform().SetLocalScale({25.0f, 25.0f, 1});  // 16 px at 100 pixels per unit: 4 units
  // Without this the whole 4 by 4 square would show, not just the part inside the window.
  demo.checker->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;

  demo.ring = AddSprite("Ring", "demo/ring", {5, 1.5f, 0}, 0);
  GameObject* sparksObject = GameObject::Create("Sparks", &demo.ring->transform());
  demo.sparks = sparksObject->AddComponent<ParticleSystem>();
  demo.sparks->SetSeed(7);
  demo.sparks->startColor = Color(1.0f, 0.8f, 0.3f, 1.0f);
  demo.sparks->startSize = 0.12f;
  demo.sparks->startSpeed = 1.5f;
  demo.sparks->startLifetime = 0.6f;
  // At 20 a second and 0.6 s of life, about 12 sparks are alive at once, each travelling up to 0.9
  // units.
  demo.sparks->emissionRate = 20.0f;
  demo.sparks->sortingOrder = -1;  // under the ring

  demo.slider = AddSprite("Slider", "demo/square", {-6, -0.5f, 0}, 3);
  demo.slider->color = Color(0.35f, 0.65f, 1.0f, 1.0f);
  auto* trail = demo.slider->gameObject().AddComponent<TrailRenderer>();
  trail->startColor = Color(0.35f, 0.65f, 1.0f, 0.6f);
  trail->endColor = Color(0.35f, 0.65f, 1.0f, 0.0f);
  trail->startWidth = 0.4f;
  trail->sortingOrder = 2;
  // The tween starts from where the sprite stands, so the position given above is the left end.
  // One leg covers 12 units in 2 s; -1 repeats it there and back without end, 4 s a round.
  tween::To(tween::WorldPosition(demo.slider->transform()), Vector3(6, -0.5f, 0), kSliderSeconds)
      .SetEase(tween::Ease::InOutSine)
      .SetLoops(-1, tween::LoopType::PingPong);

  demo.lamp = AddSprite("Lamp", "demo/lamp", {6.5f, -3, 0}, 1);
  demo.lampAnimator = demo.lamp->gameObject().AddComponent<animation::Animator>();
  std::string error;
  // A controller that fails to load is logged, and the rest of the scene is still built.
  if (auto controller = animation::AnimatorController::Load(kLampController, error))
    demo.lampAnimator->SetController(controller);
  else
    Log::Error("Render demo: lamp controller: " + error);
  demo.lamp->gameObject().AddComponent<LampSwitch>(demo.lampAnimator);

  demo.canvasCamera = CreateCanvasCamera(kDemoUiLayer);
  GameObject* labelObject = GameObject::Create("UI Label");
  labelObject->SetLayer(kDemoUiLayer);
  labelObject->transform().SetPosition({-8.5f, 4.4f, 0});
  demo.uiLabel = labelObject->AddComponent<WorldText>();
  demo.uiLabel->SetText("UI layer");
  demo.uiLabel->alignment = TextAlignment::Left;
  demo.uiLabel->fontSize = 0.6f;
  demo.uiLabel->color = Color(0.6f, 0.8f, 1.0f, 1.0f);
  return demo;
}

}  // namespace zorp::demos
