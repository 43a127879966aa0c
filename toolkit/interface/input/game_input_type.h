#pragma once
// iGameInputType: components that show or hide themselves by the kind of device in use (panels,
// OnInputChanged, the cursor). The default bodies give the usual filter.
#include "platform/engine/event.h"
#include "platform/input/device.h"
#include "toolkit/interface/input/input_types.h"

namespace orvan {

class iGameInputType {
 public:
  virtual ~iGameInputType() = default;

  virtual DeviceType SpecifiedDeviceType() const = 0;
  virtual ControlType SpecifiedControlType() const = 0;
  // True for All; else true when the current type has no kind outside the accepted ones, or
  // shares one with them. So None passes every filter, and All (before detection, or without a
  // manager) passes only filters that are All.
  virtual bool hasCorrectInputType() const;
  // The specified control type is read by no filter yet.
  virtual bool hasCorrectControlType() const { return true; }
  virtual void InputDeviceHasChanged(DeviceType deviceType, ControlType controlType,
                                     engine::input::DevicePtr device) = 0;
  // Follow / stop following InputManager::onInputTypeChanged.
  virtual void Subscribe();
  virtual void UnSubscribe();

 private:
  engine::SubscriptionId subscription_ = 0;
};

}  // namespace orvan
