/*
 * Components that move, turn or remove their own object over time. The turning ones work from the
 * current rotation or target on each update, while the floating one recomputes its position from a
 * stored origin. LookAtCamera only picks the target at start and leaves the turning to
 * LookAtTarget.
 */
#include "toolkit/motion/behaviours/transform_behaviours.h"

#include <cmath>

#include "platform/engine/data/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "toolkit/foundation/screen/main_camera.h"

namespace orvan {

using engine::Quaternion;
using engine::Vector3;

// ---- FloatingBehaviour ----

Vector3 FloatingBehaviour::CurrentPosition() const {
  return useLocalPosition ? transform().localPosition() : transform().position();
}

void FloatingBehaviour::Start() {
  randomSeed = engine::Random::Shared().Range(0.8f, 1.2f);
  posOffset = CurrentPosition();
}

void FloatingBehaviour::SetFloatPosition() {
  posOffset = CurrentPosition();
  isFloating = true;
}

// The offset is added to posOffset, not to the last position, so errors don't build up; a move
// made from outside is overwritten unless SetFloatPosition takes it as the new origin. One bob
// lasts 2 / (frequency * randomSeed) seconds: 2.5 s for frequency 1 and seed 0.8. The three sines
// keep x within 3 * floatXSpeed of the origin.
void FloatingBehaviour::Update() {
  if (!isFloating) return;
  const float t = static_cast<float>(world().time().fixedTime());
  const float s = randomSeed;
  tempPos = posOffset;
  tempPos.y += amplitude * std::sin(t * engine::Pi * frequency * s);
  tempPos.x += floatXSpeed * (std::sin(t / 3.0f * s) + std::sin(t / 7.0f * s) + std::sin(t / 11.0f * s));
  if (useLocalPosition)
    transform().SetLocalPosition(tempPos);
  else
    transform().SetPosition(tempPos);
}

// ---- DestroyDelay ----

void DestroyDelay::Destroy() {
  CancelInvoke("DelayedSelfDestruction");
  Invoke("DelayedSelfDestruction", static_cast<float>(destroyDelay), [this] { DelayedSelfDestruction(); });
}

void DestroyDelay::DelayedSelfDestruction() { engine::Object::Destroy(&gameObject()); }

// ---- AlwaysFaceUp ----

void AlwaysFaceUp::Update() {
  // Closes a fraction of the remaining angle per update: 0.02 s at speed 5 covers a tenth of it,
  // so the turn slows as it nears the goal.
  transform().SetRotation(
      Quaternion::Slerp(transform().rotation(), targetRotation, engine::Time::deltaTime() * rotationSpeed));
}

// ---- LookAtTarget ----

void LookAtTarget::Update() {
  // Refreshed while the target exists; once it is gone, the object keeps facing the last known
  // point.
  if (_target) _targetPos = _target->position();
  Vector3 d = _targetPos - transform().position();
  // A set flag removes that component: with the default y flag, (3, 4, 0) becomes (3, 0, 0) and
  // the object stays level. All three set removes nothing and gives a full look.
  if (!(axisToUse.x && axisToUse.y && axisToUse.z)) {
    if (axisToUse.x) d.x = 0.0f;
    if (axisToUse.y) d.y = 0.0f;
    if (axisToUse.z) d.z = 0.0f;
  }
  if (d.SqrMagnitude() == 0.0f) return;
  const Quaternion goal = Quaternion::LookRotation(d) * Quaternion::Euler(offSet);
  if (lerpToTarget)
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), goal, engine::Time::deltaTime() * lerpSpeed));
  else
    transform().SetRotation(goal);
}

void LookAtCamera::Start() {
  if (MainCamera::Instance()) _target = &MainCamera::GetCameraTransform();
}

}  // namespace orvan
