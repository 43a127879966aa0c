#pragma once
// SceneLoad: one request to the loading controller. SceneLoadOperation: a request with a delay
// before the fade and an extra delay after it starts.
//
// Requests are shared: the caller that holds one grants its held activation later through
// SetSceneActivation, and the running loader sees it.
#include <functional>
#include <memory>

#include "platform/engine/scene_manager.h"
#include "toolkit/interface/scenes/scene_so.h"

namespace orvan {

class SceneLoad {
 public:
  using LoadDelegate = std::function<void()>;

  SceneSOPtr sceneToLoad;
  engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single;
  LoadDelegate callback;
  bool showUI = false;
  bool sceneActivationOverride = false;
  bool removeActiveScene = false;

  bool SceneActivate() const { return sceneActivate_; }
  void SetSceneActivation() { sceneActivate_ = true; }
  void ResetSceneActivation() { sceneActivate_ = false; }

  // The request the toolkit builds itself: additive, no panel, no held activation.
  static std::shared_ptr<SceneLoad> Additive(SceneSOPtr scene) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneToLoad = std::move(scene);
    load->loadSceneMode = engine::LoadSceneMode::Additive;
    return load;
  }

 private:
  bool sceneActivate_ = false;
};

using SceneLoadPtr = std::shared_ptr<SceneLoad>;

struct SceneLoadOperation {
  SceneLoadPtr sceneToLoad = std::make_shared<SceneLoad>();
  float loadDelay = 0.0f;
  float loadDelayAfterFade = 0.0f;
};

// A fade the controller can drive: 1 towards covered, -1 towards clear.
class ISceneFading {
 public:
  virtual ~ISceneFading() = default;
  virtual float FadeSpeed() const = 0;
  virtual float BeginFade(int direction) = 0;
};

}  // namespace orvan
