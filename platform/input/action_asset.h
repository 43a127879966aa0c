#pragma once
// Action assets: named action maps with their actions, plus control schemes, read from the JSON
// layout documented in data/input/README.md.
//
// Lookups come in two forms: Find* returns null for a missing name (callers that can live without
// it), Get* throws std::out_of_range (a missing name is a programming error in the caller).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_action.h"

namespace engine::input {

struct ControlSchemeDevice {
  std::string path;  // e.g. "<Keyboard>"
  bool optional = false;
  bool alternative = false;  // "or": any one of the alternatives is enough
};

struct ControlScheme {
  std::string name;
  std::string bindingGroup;
  std::vector<ControlSchemeDevice> devices;
};

class ActionMap {
 public:
  ActionMap(std::string name, std::string id) : name_(std::move(name)), id_(std::move(id)) {}
  ActionMap(const ActionMap&) = delete;
  ActionMap& operator=(const ActionMap&) = delete;

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

  InputAction* FindAction(std::string_view name) const;
  InputAction& GetAction(std::string_view name) const;

  void Enable();
  void Disable();

 private:
  friend class ActionAssetReader;
  std::string name_;
  std::string id_;
  std::vector<std::unique_ptr<InputAction>> actions_;
};

class ActionAsset {
 public:
  struct LoadResult {
    std::unique_ptr<ActionAsset> asset;  // null on failure
    std::string error;                   // why it failed; empty on success
  };

  // Untrusted text: every fault gives a clear error, never a crash.
  static LoadResult FromJson(std::string_view text, std::weak_ptr<InputSystem> system);
  static LoadResult FromFile(const std::string& path, std::weak_ptr<InputSystem> system);

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<ActionMap>>& maps() const { return maps_; }
  const std::vector<ControlScheme>& controlSchemes() const { return schemes_; }

  ActionMap* FindActionMap(std::string_view name) const;
  ActionMap& GetActionMap(std::string_view name) const;
  // "Map/Action", or an action name searched in every map in order.
  InputAction* FindAction(std::string_view path) const;
  InputAction& GetAction(std::string_view path) const;
  const ControlScheme* FindControlScheme(std::string_view name) const;
  const ControlScheme& GetControlScheme(std::string_view name) const;

  void Enable();
  void Disable();

 private:
  friend class ActionAssetReader;
  std::string name_;
  std::vector<std::unique_ptr<ActionMap>> maps_;
  std::vector<ControlScheme> schemes_;
};

}  // namespace engine::input
