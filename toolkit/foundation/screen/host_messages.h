#pragma once
// Messages from a hosting page (a web build's surrounding page) to named scene objects.
//
// The page names an object, a method and one text argument; every component on that object
// that receives host messages is offered the call.
#include <string>

namespace orvan {

class IHostMessageReceiver {
 public:
  virtual ~IHostMessageReceiver() = default;
  // Handles `method` when it is one of this receiver's; returns whether it was.
  virtual bool ReceiveHostMessage(const std::string& method, const std::string& argument) = 0;
};

class HostMessages {
 public:
  // Delivers to the first active object named `objectName` in the loaded scenes. Returns
  // whether a receiver handled it; an unknown object or method is ignored (the page is outside
  // our control).
  static bool Send(const std::string& objectName, const std::string& method, const std::string& argument);
};

}  // namespace orvan
