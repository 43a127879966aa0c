#pragma once
// VirtualCameraManager: switches the scene's virtual cameras by id. Requested cameras form a
// stack: releasing the top one falls back to the one below it, requesting the default camera
// clears the stack, and with the stack empty the first camera of the list takes over.
//
// Beyond the plain stack:
// - A request that comes before the manager's first frame (a camera component that starts
//   first) registers the list on the spot, and the first frame then leaves that request live
//   instead of replacing it with the start camera.
// - onCameraChanged is raised whenever the live camera changes, releases included.
// - A camera that stays live through a request or release (it is on the stack twice) is never
//   switched off and on again, which would make the camera driver blend from it to itself.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world_local.h"
#include "platform/render/virtual_camera.h"
#include "toolkit/motion/camera/virtual_camera_reference.h"

namespace orvan {

class VirtualCameraManager : public engine::Component {
 public:
  using ActiveCameraChanged = engine::Event<const VirtualCameraReference&>;

  // The manager of this world: searched for once, then the one that woke last.
  static VirtualCameraManager* Instance();

  // Unknown ids are programming errors (std::out_of_range). Without a manager the statics do
  // nothing and return null.
  static VirtualCameraReferencePtr SetActiveCamera(const std::string& id);
  static VirtualCameraReferencePtr SetActiveCamera(const VirtualCameraReferencePtr& record);
  static VirtualCameraReferencePtr SetActiveCameraWithNewFollowTarget(const std::string& id, engine::Transform* target);
  static void RemoveActiveCamera(const std::string& id);
  static void RemoveActiveCamera(const VirtualCameraReferencePtr& record);
  static void CameraDestroyed(const VirtualCameraReferencePtr& record);
  static engine::render::CameraDriver* Brain();
  static VirtualCameraReferencePtr CurrentCameraRef();
  static VirtualCameraReferencePtr GetVirtualCameraReference() { return CurrentCameraRef(); }
  static VirtualCameraReferencePtr GetVirtualCameraReference(const std::string& id);

  static inline engine::WorldLocal<ActiveCameraChanged> onCameraChanged;

  void SetPosition();

  // Authored.
  engine::Ref<engine::render::CameraDriver> _brain;
  std::vector<VirtualCameraReferencePtr> virtualCameras;  // element 0: start camera and last fallback
  std::string defaultCamera = "Player";

  // State, readable for tests and tools.
  std::unordered_map<std::string, VirtualCameraReferencePtr> cameraDictionary;
  std::vector<VirtualCameraReferencePtr> activeCameras;  // top = back
  std::string debug_cameraID;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct Statics {
    engine::Ref<VirtualCameraManager> instance;
    bool initiated = false;
  };
  static inline engine::WorldLocal<Statics> statics_;

  // Registers the list once; a duplicate id throws std::invalid_argument and stops there.
  void Register();
  const VirtualCameraReferencePtr& Lookup(const std::string& id) const;
  VirtualCameraReferencePtr Request(const VirtualCameraReferencePtr& record);
  void Release(const VirtualCameraReferencePtr& record);
  // After a release: the top of the stack goes live, or with none the start camera through a
  // request (which raises onCameraChanged itself: the return value says so).
  bool CheckCamera();
  void MakeLive(const VirtualCameraReferencePtr& record);
  bool IsRegistered(const VirtualCameraReference& record) const;

  VirtualCameraReferencePtr _currentCameraRef;
  bool registered_ = false;
};

}  // namespace orvan
