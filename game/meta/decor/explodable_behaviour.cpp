/*
 * Switches breakable objects between one intact mesh and loose physics pieces. The set only flips
 * its main renderer and passes the call on to its pieces, while each piece handles its own parent,
 * body, renderer and collider. The pose captured before the first explosion is what Assemble
 * returns to, so capturing it again while the pieces are scattered would lose the assembled shape.
 */
#include "game/meta/decor/explodable_behaviour.h"

namespace zorp {

void ExplodableBehaviour::Awake() {
  if (!cachedRigidbody) cachedRigidbody = engine::Ref<engine::physics::Rigidbody3D>(GetComponent<engine::physics::Rigidbody3D>());
  if (!cachedRenderer) cachedRenderer = engine::Ref<engine::render::Renderer>(GetComponent<engine::render::Renderer>());
  if (!cachedCollider) cachedCollider = engine::Ref<engine::physics::Collider3D>(GetComponent<engine::physics::Collider3D>());
  // A parent that is already set marks the pose as supplied, so it is not overwritten.
  if (!parent) CapturePose();
}

void ExplodableBehaviour::CapturePose() {
  parent = engine::Ref<engine::Transform>(transform().parent());
  originalLocalPosition = transform().localPosition();
  originalLocalRotation = transform().localRotation();
}

void ExplodableBehaviour::Explode(float explosionForce) {
  transform().SetParent(nullptr, true);
  // The body has to leave kinematic mode before the push below, because a kinematic body ignores
  // forces.
  if (cachedRigidbody) cachedRigidbody->SetIsKinematic(false);
  if (cachedRenderer) cachedRenderer->SetEnabled(true);
  if (cachedCollider) cachedCollider->SetEnabled(true);
  // VelocityChange leaves mass out of the result, so heavy and light pieces get the same push.
  if (cachedRigidbody)
    cachedRigidbody->AddExplosionForce(explosionForce, transform().position(), 1.0f, 1.0f,
                                       engine::physics::ForceMode::VelocityChange);
}

void ExplodableBehaviour::Assemble() {
  transform().SetParent(parent.Get(), true);
  if (cachedRigidbody) cachedRigidbody->SetIsKinematic(true);
  if (cachedRenderer) cachedRenderer->SetEnabled(!hideOnAssembly);
  // The local pose is written after the parent is restored, since both values are relative to that
  // parent.
  transform().SetLocalPosition(originalLocalPosition);
  transform().SetLocalRotation(originalLocalRotation);
}

void ExplodableSetBehaviour::Awake() {
  if (!explodables.empty()) return;
  for (ExplodableBehaviour* piece : gameObject().GetComponentsInChildren<ExplodableBehaviour>(true))
    explodables.emplace_back(piece);
}

void ExplodableSetBehaviour::Explode() {
  if (mainMeshRenderer) mainMeshRenderer->SetEnabled(false);
  for (const auto& piece : explodables)
    if (piece) piece->Explode(explosionVelocity);
}

void ExplodableSetBehaviour::Assemble() {
  if (mainMeshRenderer) mainMeshRenderer->SetEnabled(true);
  for (const auto& piece : explodables)
    if (piece) piece->Assemble();
}

void ExplodableSetBehaviour::AssignMaterials(const std::vector<std::shared_ptr<engine::render::Material>>& materials) {
  if (materials.empty()) return;
  if (mainMeshRenderer) mainMeshRenderer->SetSharedMaterials(materials);
  for (const auto& piece : explodables) {
    if (!piece) continue;
    auto* renderer = piece->gameObject().GetComponentInChildren<engine::render::MeshRenderer>(true);
    if (!renderer) continue;
    // With materials A, B and C, a piece with one slot gets only C, and a piece with two slots
    // gets all three.
    if (renderer->sharedMaterials().size() == 1)
      renderer->SetSharedMaterials({materials.back()});
    else
      renderer->SetSharedMaterials(materials);
  }
}

}  // namespace zorp
