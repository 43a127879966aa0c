/*
 * Null-tolerant entry points for destruction that skip dead objects and hand live ones to their
 * own virtual methods.
 */
#include "platform/engine/object.h"

namespace engine {

void Object::Destroy(Object* object, float delaySeconds) {
  if (object && object->IsAlive()) object->ScheduleDestroy(delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
  if (object && object->IsAlive()) object->DestroyNow();
}

}  // namespace engine
