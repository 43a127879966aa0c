/*
 * Shows the detected input device and the match actions as lines of text. Two kinds of flow meet
 * in the panel: Awake subscribes to events that write the log and the "Last action" line, while
 * Update polls the service for the other lines every frame. BuildInputDemo activates the input
 * service first, then the panel, each only after its fields are filled in.
 */
#include "apps/demos/input/input_demo.h"

#include <cstdio>

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/input/input_world.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "toolkit/interface/input/icon_sets.h"
#include "toolkit/interface/input/input_manager.h"

namespace zorp::demos {

using namespace engine;
using engine::render::WorldText;

namespace {

WorldText* AddLine(const std::string& name, float y, float size, Color color) {
  GameObject* object = GameObject::Create(name);
  object->transform().SetPosition({-8.3f, y, 0});
  auto* text = object->AddComponent<WorldText>();
  text->alignment = render::TextAlignment::Left;
  text->fontSize = size;
  text->color = color;
  return text;
}

// The format must consume exactly two floating-point values. Results longer than 95 characters are
// cut off.
std::string Format(const char* format, float x, float y) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, format, x, y);
  return buffer;
}

}  // namespace

void InputDemoPanel::Awake() {
  orvan::InputManager::onInputTypeChanged->Subscribe(this, [](orvan::DeviceType d, orvan::ControlType c, input::DevicePtr dev) {
    Log::Info(std::string("Input type: ") + orvan::DeviceTypeName(d) + " / " + orvan::ControlTypeName(c) +
              (dev ? " (" + dev->displayName() + ")" : ""));
  });
  orvan::InputManager::onInputTypeRemoved->Subscribe(this, [](orvan::DeviceType, orvan::ControlType, input::DevicePtr dev) {
    Log::Info("Input removed: " + (dev ? dev->displayName() : std::string("?")));
  });
  // Without the match asset the panel still logs type changes and shows the device lines; only the
  // action lines stay as they are.
  if (!matchControls) return;
  for (const char* name : {"Interact", "Crate"}) {
    input::InputAction* action = matchControls->FindAction(std::string("Player/") + name);
    // An action absent from the asset is skipped, so the other one still gets its handler.
    if (!action) continue;
    // The handler outlives this loop, so it copies name; the pointer stays valid because it refers
    // to a string literal.
    action->performed.Subscribe(this, [this, name](const input::CallbackContext& c) {
      last->SetText(std::string("Last action: ") + name + " on " + (c.device ? c.device->displayName() : "?"));
    });
  }
  // Enabled last, when the handlers are already in place.
  matchControls->Enable();
}

void InputDemoPanel::Update() {
  const auto type = orvan::InputManager::CurrentDeviceType();
  const auto control = orvan::InputManager::CurrentControlType();
  // Can be null, in which case the line reads "none".
  const input::DevicePtr current = orvan::InputManager::CurrentDevice();
  deviceType->SetText(std::string("Device type: ") + orvan::DeviceTypeName(type));
  controlType->SetText(std::string("Control type: ") + orvan::ControlTypeName(control));
  device->SetText("Device: " + (current ? current->displayName() : std::string("none")));
  const Vector2 at = orvan::InputManager::CurrentPointerPosition();
  pointer->SetText(Format("Pointer: %.0f, %.0f", at.x, at.y));
  // Looked up anew each frame; if the asset or the action is missing, the line keeps its previous
  // text.
  if (input::InputAction* moveAction = matchControls ? matchControls->FindAction("Player/Move") : nullptr) {
    const Vector2 v = moveAction->ReadVector2();
    move->SetText(Format("Move: %.2f, %.2f", v.x, v.y));
  }
  // Escape quits.
  const input::DevicePtr keyboard = input::WorldInput().MostRecent(input::DeviceClass::Keyboard);
  const input::Control* escape = keyboard ? keyboard->FindControl("escape") : nullptr;
  // Tests the held state, not the moment of pressing, so Close may be called again while the key
  // stays down. The backend is checked first because a world may have none.
  if (escape && escape->IsPressed() && render::RenderWorld::Current().backend) render::RenderWorld::Current().backend->Close();
}

InputDemoPanel* BuildInputDemo(const std::string& dataFolder) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag(render::Camera::kMainCameraTag);
  cameraObject->transform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<render::Camera>()->backgroundColor = Color(0.08f, 0.09f, 0.14f, 1.0f);

  // The input service, authored as the persistent scene authors it.
  GameObject* inputObject = GameObject::Create("Input");
  // Kept inactive while the asset, action map and icon sets are assigned, so the manager does not
  // start without them.
  inputObject->SetActive(false);
  auto* manager = inputObject->AddComponent<orvan::InputManager>();
  manager->gameInputAsset = orvan::LoadInputAsset(dataFolder, "GameInputControls");
  manager->_actionMap = std::make_shared<orvan::ActionMap>();
  manager->controlIcons = {std::make_shared<orvan::PointerIconSet>(), std::make_shared<orvan::KeyboardIconSet>()};
  // The service goes live before the panel exists, so the panel's first Update already has it to
  // query.
  inputObject->SetActive(true);

  const Color text(0.9f, 0.92f, 1.0f, 1.0f);
  const Color accent(0.55f, 0.85f, 1.0f, 1.0f);
  AddLine("Title", 4.0f, 0.8f, accent)->SetText("Zorp input demo");
  GameObject* panelObject = GameObject::Create("Panel");
  // Update writes through the text pointers unchecked, so all of them must be set before
  // activation.
  panelObject->SetActive(false);
  auto* panel = panelObject->AddComponent<InputDemoPanel>();
  panel->deviceType = AddLine("Device type", 2.6f, 0.6f, text);
  panel->controlType = AddLine("Control type", 1.7f, 0.6f, text);
  panel->device = AddLine("Device", 0.8f, 0.6f, text);
  panel->pointer = AddLine("Pointer", -0.1f, 0.5f, text);
  panel->move = AddLine("Move", -0.9f, 0.5f, text);
  panel->last = AddLine("Last", -1.7f, 0.5f, text);
  panel->last->SetText("Last action: none");
  AddLine("Help", -3.6f, 0.4f, accent)
      ->SetText("Keys, mouse, touch or a pad switch the device. Move: WASD, arrows, stick. Escape quits.");
  // Must come before activation: Awake reads it once to subscribe and enable. Assigned later, it
  // would feed the Move lookup, but "Last action" would stay at "none".
  panel->matchControls = orvan::LoadInputAsset(dataFolder, "MatchInputControls");
  panelObject->SetActive(true);
  return panel;
}

}  // namespace zorp::demos
