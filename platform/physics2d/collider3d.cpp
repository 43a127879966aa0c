/*
 * Keeps one collider in the 3D physics world for as long as its component is enabled. Enabling
 * creates it from the current shape, pose and layer and registers it with Physics3D; disabling and
 * destroying both go through Release, which undoes that. In between, trigger and shape changes are
 * written to the world at once, while pose and layer wait for SyncFromTransform.
 */
#include "platform/physics2d/collider3d.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics2d/physics3d.h"

namespace engine::physics {

Pose3D Collider3D::CurrentPose() const {
  return {transform().position(), transform().rotation(), transform().lossyScale()};
}

void Collider3D::OnEnable() {
  std::shared_ptr<Physics3D> physics = physics_.lock();
  // Looked up on the first enable and then held weakly, so later enables return to the same
  // Physics3D while it lives.
  if (!physics) {
    physics = Physics3D::CurrentShared();
    physics_ = physics;
  }
  Collider3DDef def;
  def.shape = Shape();
  def.pose = CurrentPose();
  def.layer = gameObject().layer();
  def.isTrigger = isTrigger_;
  def.group = physics->AcquireGroup(gameObject());
  id_ = physics->world().CreateCollider(def);
  physics->Register(*this);
}

void Collider3D::Release() {
  std::shared_ptr<Physics3D> physics = physics_.lock();
  // Clearing id_ first makes a second call return early, so OnDestroy after OnDisable does not
  // release the group twice.
  const ColliderId id = std::exchange(id_, kNoId);
  if (!physics || id == kNoId) return;
  // The registry still knows this collider while its exits are reported, so handlers get it.
  physics->world().DestroyCollider(id);
  physics->Unregister(id);
  physics->ReleaseGroup(gameObject());
}

void Collider3D::OnDisable() { Release(); }
void Collider3D::OnDestroy() { Release(); }

void Collider3D::SetIsTrigger(bool value) {
  isTrigger_ = value;
  if (auto physics = physics_.lock(); physics && id_ != kNoId) physics->world().SetColliderTrigger(id_, value);
}

void Collider3D::ShapeChanged() {
  if (auto physics = physics_.lock(); physics && id_ != kNoId) physics->world().SetColliderShape(id_, Shape());
}

void Collider3D::SyncFromTransform() {
  auto physics = physics_.lock();
  if (!physics || id_ == kNoId) return;
  physics->world().SetColliderPose(id_, CurrentPose());
  physics->world().SetColliderLayer(id_, gameObject().layer());
}

}  // namespace engine::physics
