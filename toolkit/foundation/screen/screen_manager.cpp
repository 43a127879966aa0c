/*
 * Keeps a recorded orientation and raises an event when it flips between portrait and landscape.
 * Two sources feed it: a per-frame test of the screen's width against its height, and a message
 * the host sends by method name. Both compare with lastOrientation_ before raising, so a repeated
 * state stays silent. The static queries read the manager whose Awake ran last in the world.
 */
#include "toolkit/foundation/screen/screen_manager.h"

#include <stdexcept>

namespace orvan {

using engine::render::Screen;
using engine::render::ScreenOrientation;

engine::WorldLocal<engine::Ref<ScreenManager>> ScreenManager::instance_;
engine::WorldLocal<engine::Event<bool>> ScreenManager::orientationChanged_;

namespace {
bool IsPortraitOrientation(ScreenOrientation o) {
  return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}
}  // namespace

ScreenManager* ScreenManager::Instance() { return instance_->Get(); }

engine::Event<bool>& ScreenManager::onScreenOrientationChanged() { return *orientationChanged_; }

ScreenOrientation ScreenManager::CurrentOrientation() {
  ScreenManager* manager = Instance();
  if (!manager) throw std::logic_error("no ScreenManager is awake in this world");
  return manager->lastOrientation_;
}

bool ScreenManager::IsPortriat() {
  if (ScreenManager* manager = Instance()) return IsPortraitOrientation(manager->lastOrientation_);
  return ScreenIsNarrow();
}

// A square screen is not narrow: 1000 by 1000 counts as landscape, 1080 by 1920 as portrait.
bool ScreenManager::ScreenIsNarrow() { return Screen::width() < Screen::height(); }

void ScreenManager::Awake() {
  *instance_ = this;
  // Set without an announcement, so a listener that needs the starting state has to ask for it.
  lastOrientation_ = ScreenIsNarrow() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void ScreenManager::Update() {
  const bool narrow = ScreenIsNarrow();
  if (narrow && lastOrientation_ != ScreenOrientation::Portrait) {
    // Stored before the announcement, so a handler that asks for CurrentOrientation gets the new
    // value.
    lastOrientation_ = ScreenOrientation::Portrait;
    Announce();
  } else if (!narrow && lastOrientation_ != ScreenOrientation::LandscapeLeft) {
    lastOrientation_ = ScreenOrientation::LandscapeLeft;
    Announce();
  }
}

void ScreenManager::Announce() { orientationChanged_->Invoke(IsPortraitOrientation(Screen::orientation())); }

void ScreenManager::OnOrientationChange(const std::string& orientation) {
  const bool isPortrait = orientation == "Portrait";
  if (isPortrait != IsPortraitOrientation(lastOrientation_)) orientationChanged_->Invoke(isPortrait);
  lastOrientation_ = isPortrait ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

bool ScreenManager::ReceiveHostMessage(const std::string& method, const std::string& argument) {
  // False tells the caller that this receiver does not handle the method.
  if (method != "OnOrientationChange") return false;
  OnOrientationChange(argument);
  return true;
}

}  // namespace orvan
