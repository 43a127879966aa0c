#pragma once
// What the toolkit asks of the program's surroundings: its version text, opening a web address
// in the operating system's browser, and quitting. Each world reads its own host, so tests
// install a recording one and nothing leaves the process.
#include <memory>
#include <string>

namespace orvan {

class IApplicationHost {
 public:
  virtual ~IApplicationHost() = default;
  virtual std::string version() const = 0;
  virtual void OpenURL(const std::string& url) = 0;
  virtual void Quit() = 0;
};

// The real surroundings: the build's version, the system browser, and closing the window
// (the main loop ends once the window reports it was asked to close).
class SystemApplicationHost final : public IApplicationHost {
 public:
  std::string version() const override;
  void OpenURL(const std::string& url) override;
  void Quit() override;
};

class ApplicationHost {
 public:
  // The current world's host; the system one until another is installed.
  static IApplicationHost& Current();
  static void Install(std::shared_ptr<IApplicationHost> host);
};

}  // namespace orvan
