/*
 * Creates and destroys the scene objects behind network spawns, keeping the template table told of
 * every instance made and released.
 */
#include "platform/net/client/default_object_provider.h"

#include "platform/engine/game_object.h"
#include "platform/net/client/network_runner.h"
#include "platform/net/client/network_settings.h"

namespace engine::net {

AcquireResult DefaultObjectProvider::AcquireTemplateInstance(NetworkRunner& runner, const AcquireContext& context,
                                                             GameObject*& instance) {
  NetworkTemplateTable& table = NetworkSettings::Current().templates;
  const Template* source = table.Find(context.templateId);
  // An unknown template fails before anything is created, leaving `instance` and the table
  // untouched.
  if (!source) return AcquireResult::Failed;
  instance = runner.world().Instantiate(*source);
  if (context.dontDestroyOnLoad) runner.MakeDontDestroyOnLoad(*instance);
  else runner.MoveToRunnerScene(*instance);
  table.InstanceCreated(context.templateId);
  return AcquireResult::Success;
}

void DefaultObjectProvider::ReleaseInstance(NetworkRunner&, const ReleaseContext& context) {
  // An object already being destroyed is not destroyed again, but its release is still reported,
  // to balance the earlier InstanceCreated.
  if (!context.isBeingDestroyed && context.object) Object::Destroy(&context.object->gameObject());
  NetworkSettings::Current().templates.InstanceReleased(context.templateId);
}

}  // namespace engine::net
