#pragma once
// ExplodableBehaviour (a piece) and ExplodableSetBehaviour (the whole object): the intact
// object hides and its pieces fly apart as physics bodies; assembling puts every piece back
// under its parent at its assembled pose at once.
//
// A piece takes its parent and assembled pose from the scene as built (at its creation, when
// the builder set none), and its rigid body, renderer and collider from its own object. A set
// takes its pieces from below itself, inactive ones included, at its creation when none were
// given.
#include <memory>
#include <vector>

#include "platform/engine/core.h"
#include "platform/physics2d/collider3d.h"
#include "platform/physics2d/rigidbody3d.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace zorp {

class ExplodableBehaviour : public engine::Component {
 public:
  engine::Ref<engine::physics::Rigidbody3D> cachedRigidbody;
  engine::Ref<engine::render::Renderer> cachedRenderer;
  engine::Ref<engine::physics::Collider3D> cachedCollider;
  engine::Ref<engine::Transform> parent;
  engine::Vector3 originalLocalPosition;
  engine::Quaternion originalLocalRotation = engine::Quaternion::Identity();
  bool hideOnAssembly = false;

  // Records the parent and the current local pose as the assembled one.
  void CapturePose();
  void Explode(float explosionForce);
  void Assemble();

 protected:
  void Awake() override;
};

class ExplodableSetBehaviour : public engine::Component {
 public:
  engine::Ref<engine::render::MeshRenderer> mainMeshRenderer;
  std::vector<engine::Ref<ExplodableBehaviour>> explodables;
  float explosionVelocity = 5.0f;

  void Explode();
  void Assemble();
  // The intact object takes the whole array; each piece's first mesh renderer takes the last
  // material when it has one slot, the whole array otherwise. An empty array does nothing.
  void AssignMaterials(const std::vector<std::shared_ptr<engine::render::Material>>& materials);

 protected:
  void Awake() override;
};

}  // namespace zorp
