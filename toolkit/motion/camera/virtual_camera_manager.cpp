/*
 * Decides which camera is live from a stack of shared records and tells listeners about changes.
 * The static entry points find the manager, turn an id into its record where needed, and hand over
 * to Request or Release. Request pushes a record and makes it live; Release takes one entry off
 * and lets CheckCamera choose the successor. Lookups by id depend on the dictionary, so the entry
 * points that take an id call Register first.
 */
#include "toolkit/motion/camera/virtual_camera_manager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/base/log.h"
#include "platform/engine/world.h"

namespace orvan {

namespace {
// Compares pointers, not ids, and removes one entry at most, the lowest in the stack; a record
// that is not there changes nothing.
void EraseFirst(std::vector<VirtualCameraReferencePtr>& stack, const VirtualCameraReferencePtr& record) {
  auto it = std::find(stack.begin(), stack.end(), record);
  if (it != stack.end()) stack.erase(it);
}
}  // namespace

// ---- statics ----

VirtualCameraManager* VirtualCameraManager::Instance() {
  Statics& s = *statics_;
  // The search runs once even when it finds nothing. From then on only a manager's Awake can fill
  // the slot, so callers get null until one wakes.
  if (!s.initiated) {
    s.initiated = true;
    s.instance = engine::World::Current().FindFirstObjectByType<VirtualCameraManager>();
  }
  return s.instance.Get();
}

VirtualCameraReferencePtr VirtualCameraManager::SetActiveCamera(const std::string& id) {
  VirtualCameraManager* m = Instance();
  if (!m) return nullptr;
  m->Register();
  return m->Request(m->Lookup(id));
}

VirtualCameraReferencePtr VirtualCameraManager::SetActiveCamera(const VirtualCameraReferencePtr& record) {
  VirtualCameraManager* m = Instance();
  if (!m || !record) return nullptr;
  m->Register();
  return m->Request(record);
}

VirtualCameraReferencePtr VirtualCameraManager::SetActiveCameraWithNewFollowTarget(const std::string& id,
                                                                                   engine::Transform* target) {
  VirtualCameraManager* m = Instance();
  if (!m) return nullptr;
  m->Register();
  // An unknown id throws here, before the stack or any follow target has changed.
  const VirtualCameraReferencePtr& record = m->Lookup(id);
  // Set before the request so that the camera already has its new target when it goes live. The
  // target is not put back on release.
  if (record->virtualCamera) record->virtualCamera->follow = target;
  return m->Request(record);
}

void VirtualCameraManager::RemoveActiveCamera(const std::string& id) {
  VirtualCameraManager* m = Instance();
  if (!m) return;
  m->Register();
  m->Release(m->Lookup(id));
}

void VirtualCameraManager::RemoveActiveCamera(const VirtualCameraReferencePtr& record) {
  VirtualCameraManager* m = Instance();
  if (!m || !record) return;
  m->Register();
  m->Release(record);
}

// Unlike Release, this leaves the record's object and isActive flag alone and only drops one stack
// entry before a successor is chosen.
void VirtualCameraManager::CameraDestroyed(const VirtualCameraReferencePtr& record) {
  VirtualCameraManager* m = Instance();
  if (!m || !record) return;
  const VirtualCameraReferencePtr before = m->_currentCameraRef;
  EraseFirst(m->activeCameras, record);
  if (!m->CheckCamera() && m->_currentCameraRef != before && m->_currentCameraRef)
    onCameraChanged->Invoke(*m->_currentCameraRef);
}

engine::render::CameraDriver* VirtualCameraManager::Brain() {
  VirtualCameraManager* m = Instance();
  return m ? m->_brain.Get() : nullptr;
}

VirtualCameraReferencePtr VirtualCameraManager::CurrentCameraRef() {
  VirtualCameraManager* m = Instance();
  return m ? m->_currentCameraRef : nullptr;
}

VirtualCameraReferencePtr VirtualCameraManager::GetVirtualCameraReference(const std::string& id) {
  VirtualCameraManager* m = Instance();
  if (!m) return nullptr;
  m->Register();
  return m->Lookup(id);
}

void VirtualCameraManager::SetPosition() { engine::Log::Info("Set Camera Position"); }

// ---- life ----

void VirtualCameraManager::Awake() {
  statics_->instance = this;
  statics_->initiated = true;
}

void VirtualCameraManager::Start() {
  Register();
  // A camera requested before this first frame stays live.
  if (!activeCameras.empty() || virtualCameras.empty()) return;
  _currentCameraRef = virtualCameras.front();
  debug_cameraID = _currentCameraRef->cameraID;
  Request(virtualCameras.front());
}

void VirtualCameraManager::OnDestroy() {
  // A manager that woke later has taken the slot over and must keep it when an older one goes.
  if (statics_->instance.Get() == this) statics_->instance = nullptr;
}

// ---- the stack ----

void VirtualCameraManager::Register() {
  if (registered_) return;
  // Set before the loop, so the list is walked once even if a duplicate id throws halfway.
  registered_ = true;
  for (const VirtualCameraReferencePtr& record : virtualCameras) {
    if (!record) continue;
    if (!cameraDictionary.emplace(record->cameraID, record).second)
      throw std::invalid_argument("Duplicate camera id: " + record->cameraID);
  }
}

const VirtualCameraReferencePtr& VirtualCameraManager::Lookup(const std::string& id) const {
  auto it = cameraDictionary.find(id);
  if (it == cameraDictionary.end()) throw std::out_of_range("Unknown camera id: " + id);
  return it->second;
}

// Matches by id alone: a record carried by a component counts as registered when its id equals one
// in the list.
bool VirtualCameraManager::IsRegistered(const VirtualCameraReference& record) const {
  auto it = cameraDictionary.find(record.cameraID);
  return it != cameraDictionary.end();
}

// The record must not be a reference into activeCameras itself, because clearing or growing the
// vector would invalidate it while it is still in use.
VirtualCameraReferencePtr VirtualCameraManager::Request(const VirtualCameraReferencePtr& record) {
  for (const VirtualCameraReferencePtr& r : activeCameras)
    if (r != record) r->Deactivate();
  if (IsRegistered(*record)) {
    // With A and B stacked, requesting the default camera leaves it as the only entry, so
    // releasing it later leads to the first camera of the list and not back to B.
    if (record->cameraID == defaultCamera) activeCameras.clear();
    activeCameras.push_back(record);
    for (const VirtualCameraReferencePtr& r : virtualCameras)
      if (r && r != record) r->Deactivate();
    MakeLive(record);
  } else {
    activeCameras.push_back(record);
    MakeLive(activeCameras.back());
  }
  if (_currentCameraRef) onCameraChanged->Invoke(*_currentCameraRef);
  return record;
}

void VirtualCameraManager::Release(const VirtualCameraReferencePtr& record) {
  // A copy, not a reference, because CheckCamera may reassign _currentCameraRef before the
  // comparison.
  const VirtualCameraReferencePtr before = _currentCameraRef;
  // With the stack A, B, A, releasing A leaves B, A and A stays live; a second release leaves B,
  // switches A off and makes B live.
  EraseFirst(activeCameras, record);
  // Still on top (it was requested twice): it stays live without a flicker.
  if (activeCameras.empty() || activeCameras.back() != record) record->Deactivate();
  if (!CheckCamera() && _currentCameraRef != before && _currentCameraRef)
    onCameraChanged->Invoke(*_currentCameraRef);
}

bool VirtualCameraManager::CheckCamera() {
  if (!activeCameras.empty()) {
    MakeLive(activeCameras.back());
    return false;
  }
  // The stack is empty, yet a listed camera may still be flagged active, for instance one that
  // CameraDestroyed took off without deactivating it. No fallback is requested then.
  const bool anyActive = std::any_of(virtualCameras.begin(), virtualCameras.end(),
                                     [](const VirtualCameraReferencePtr& r) { return r && r->isActive; });
  if (anyActive || virtualCameras.empty()) return false;
  Request(virtualCameras.front());
  return true;
}

void VirtualCameraManager::MakeLive(const VirtualCameraReferencePtr& record) {
  record->Activate();
  _currentCameraRef = record;
  debug_cameraID = record->cameraID;
}

}  // namespace orvan
