#pragma once
// RandomMeshMaterials: every press of the space key gives the mesh renderer beside it one of
// its materials, drawn uniformly. With no materials a press does nothing.
#include <memory>
#include <vector>

#include "platform/engine/core.h"
#include "platform/render/mesh_renderer.h"

namespace zorp {

class RandomMeshMaterials : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::render::Material>> materials;
  engine::Ref<engine::render::MeshRenderer> meshRenderer;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool spaceWasDown_ = false;
};

}  // namespace zorp
