/*
 * Finds one target by name across the loaded scenes, then offers the message to its receivers. The
 * search finishes before any receiver runs.
 */
#include "toolkit/foundation/screen/host_messages.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace orvan {

namespace {

// Searches depth first, parent before children. An inactive object ends its branch, so nothing
// below it can match.
engine::GameObject* FindActive(engine::GameObject& object, const std::string& name) {
  if (!object.activeInHierarchy()) return nullptr;
  if (object.name() == name) return &object;
  for (const auto& child : object.children())
    if (child->IsAlive())
      if (engine::GameObject* found = FindActive(*child, name)) return found;
  return nullptr;
}

}  // namespace

bool HostMessages::Send(const std::string& objectName, const std::string& method, const std::string& argument) {
  engine::GameObject* target = nullptr;
  engine::World::Current().ForEachLoadedScene([&](engine::Scene& scene) {
    // The loops run on after a match, so the check on `target` keeps the first one found.
    for (engine::GameObject* root : scene.GetRootGameObjects())
      if (!target) target = FindActive(*root, objectName);
  });
  if (!target) return false;
  bool handled = false;
  // The receiver is called on the left of ||, so one that handles the message does not stop later
  // ones from getting it.
  for (IHostMessageReceiver* receiver : target->GetComponents<IHostMessageReceiver>())
    handled = receiver->ReceiveHostMessage(method, argument) || handled;
  return handled;
}

}  // namespace orvan
