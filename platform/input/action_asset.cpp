/*
 * Turns JSON text into a tree of action maps, actions, bindings and control schemes, then serves
 * lookups and bulk enabling on that tree. FromFile loads the bytes and hands them to FromJson,
 * which parses them and runs ActionAssetReader from the root downwards. Any fault in the layout
 * throws ReadError, which unwinds the whole read, so a caller gets either a complete asset or a
 * null one with the error text. Lookups scan the lists in file order, and Enable and Disable pass
 * from asset to map to action.
 */
#include "platform/input/action_asset.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine::input {

namespace {

using Json = nlohmann::json;

// The empty entry lets an action leave out its expected control type, because OptionalText yields
// "" for a missing key.
const char* const kExpectedControlTypes[] = {"", "Button", "Axis", "Vector2", "Vector3", "Quaternion"};

// A type of its own, so that FromJson can turn layout faults into error text without catching
// unrelated exceptions.
struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The result is borrowed: the list's unique_ptr still owns the item. Comparison is exact,
// including letter case.
template <class List, class Name>
auto* FindByName(const List& list, Name name) {
  for (const auto& item : list)
    if (item->name() == name) return item.get();
  // The cast gives null the same pointer type as the other return, which a deduced return type
  // requires. The expression inside decltype is never evaluated, so an empty list is fine.
  return static_cast<decltype(list.front().get())>(nullptr);
}

}  // namespace

// Reads the documented layout field by field; anything else in the text is ignored.
class ActionAssetReader {
 public:
  // Each action read later receives a copy of this weak pointer, so neither the reader nor its
  // copy keeps the input system alive.
  explicit ActionAssetReader(std::weak_ptr<InputSystem> system) : system_(std::move(system)) {}

  std::unique_ptr<ActionAsset> Read(const Json& root) {
    RequireObject(root, "the asset");
    auto asset = std::make_unique<ActionAsset>();
    asset->name_ = RequiredText(root, "name", "the asset");
    for (const Json& map : OptionalArray(root, "maps", "the asset")) {
      auto read = ReadMap(map);
      // Checked before the insert: lookups stop at the first match, so a second map of the same
      // name could never be found by name.
      if (asset->FindActionMap(read->name())) throw ReadError("duplicate action map \"" + read->name() + "\"");
      asset->maps_.push_back(std::move(read));
    }
    for (const Json& scheme : OptionalArray(root, "controlSchemes", "the asset")) {
      ControlScheme read = ReadScheme(scheme);
      if (asset->FindControlScheme(read.name)) throw ReadError("duplicate control scheme \"" + read.name + "\"");
      asset->schemes_.push_back(std::move(read));
    }
    return asset;
  }

 private:
  static void RequireObject(const Json& value, const std::string& what) {
    if (!value.is_object()) throw ReadError(what + " is not an object");
  }

  // An empty text counts as missing. The end test must come first, since the iterator may not be
  // read when the key is absent.
  static std::string RequiredText(const Json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty())
      throw ReadError(where + " needs a text \"" + key + "\"");
    return it->get<std::string>();
  }

  // A missing key, an explicit null and an empty text all give "", so callers cannot tell them
  // apart. Other types are refused.
  static std::string OptionalText(const Json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return "";
    if (!it->is_string()) throw ReadError("\"" + std::string(key) + "\" of " + where + " is not a text");
    return it->get<std::string>();
  }

  // Only a missing key means false; unlike OptionalText, an explicit null is an error here.
  static bool OptionalBool(const Json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return false;
    if (!it->is_boolean()) throw ReadError("\"" + std::string(key) + "\" of " + where + " is not true or false");
    return it->get<bool>();
  }

  // Returns a reference into the parsed document, or to a static empty list that outlives the
  // call, so callers can loop over it directly. The document must stay alive during the loop.
  static const Json& OptionalArray(const Json& object, const char* key, const std::string& where) {
    static const Json kEmpty = Json::array();
    const auto it = object.find(key);
    if (it == object.end()) return kEmpty;
    if (!it->is_array()) throw ReadError("\"" + std::string(key) + "\" of " + where + " is not a list");
    return *it;
  }

  static ControlPath RequiredPath(const Json& object, const std::string& where) {
    const std::string text = RequiredText(object, "path", where);
    auto path = ControlPath::Parse(text);
    if (!path) throw ReadError("bad control path \"" + text + "\" in " + where);
    return *path;
  }

  std::unique_ptr<ActionMap> ReadMap(const Json& json) {
    RequireObject(json, "an action map");
    // The map starts with an empty id because error messages about the id quote the map's name,
    // which has to be read first.
    auto map = std::make_unique<ActionMap>(RequiredText(json, "name", "an action map"), "");
    const std::string where = "action map \"" + map->name() + "\"";
    map->id_ = OptionalText(json, "id", where);
    for (const Json& action : OptionalArray(json, "actions", where)) {
      ActionDefinition definition = ReadAction(action, where);
      if (map->FindAction(definition.name))
        throw ReadError("duplicate action \"" + definition.name + "\" in " + where);
      // The action keeps a raw pointer to its map. The map lives on the heap, so moving its
      // unique_ptr into the asset later leaves that address unchanged.
      map->actions_.push_back(std::make_unique<InputAction>(std::move(definition), system_, map.get()));
    }
    return map;
  }

  ActionDefinition ReadAction(const Json& json, const std::string& mapWhere) {
    RequireObject(json, "an action of " + mapWhere);
    ActionDefinition d;
    d.name = RequiredText(json, "name", "an action of " + mapWhere);
    const std::string where = "action \"" + d.name + "\"";
    d.id = OptionalText(json, "id", where);
    // The type has no default: leaving it out is an error, as is any spelling other than the three
    // below.
    const std::string type = RequiredText(json, "type", where);
    if (type == "Button") d.type = ActionType::Button;
    else if (type == "Value") d.type = ActionType::Value;
    else if (type == "PassThrough") d.type = ActionType::PassThrough;
    else throw ReadError("unknown action type \"" + type + "\" in " + where);
    d.expectedControlType = OptionalText(json, "expectedControlType", where);
    bool known = false;
    for (const char* t : kExpectedControlTypes) known |= d.expectedControlType == t;
    if (!known) throw ReadError("unknown expected control type \"" + d.expectedControlType + "\" in " + where);
    // Both the written text and its parsed form are kept in the definition.
    d.interactionText = OptionalText(json, "interactions", where);
    std::string error;
    auto interaction = ParseInteraction(d.interactionText, error);
    if (!interaction) throw ReadError(error + " in " + where);
    d.interaction = *interaction;
    d.initialStateCheck = OptionalBool(json, "initialStateCheck", where);
    // An action without bindings is accepted.
    for (const Json& binding : OptionalArray(json, "bindings", where)) d.bindings.push_back(ReadBinding(binding, where));
    return d;
  }

  Binding ReadBinding(const Json& json, const std::string& actionWhere) {
    const std::string where = "a binding of " + actionWhere;
    RequireObject(json, where);
    Binding b;
    b.id = OptionalText(json, "id", where);
    b.name = OptionalText(json, "name", where);
    b.groups = OptionalText(json, "groups", where);
    b.composite = OptionalText(json, "composite", where);
    // Without a composite the binding is plain: it must have a path, and any "mode" or "parts"
    // keys are ignored.
    if (b.composite.empty()) {
      b.path = RequiredPath(json, where);
      return b;
    }
    // From here on the binding is a composite. Its own path stays unset, since the paths sit on
    // its parts.
    if (b.composite != "2DVector") throw ReadError("unknown composite \"" + b.composite + "\" in " + actionWhere);
    const std::string mode = OptionalText(json, "mode", where);
    if (mode.empty() || mode == "DigitalNormalized") b.mode = CompositeMode::DigitalNormalized;
    else if (mode == "Digital") b.mode = CompositeMode::Digital;
    else if (mode == "Analog") b.mode = CompositeMode::Analog;
    else throw ReadError("unknown composite mode \"" + mode + "\" in " + actionWhere);
    for (const Json& part : OptionalArray(json, "parts", where)) b.parts.push_back(ReadPart(part, where));
    // Only an entirely empty list is refused. A composite with just "left" and "right" loads, and
    // a direction may appear more than once.
    if (b.parts.empty()) throw ReadError("composite \"" + b.name + "\" of " + actionWhere + " has no parts");
    return b;
  }

  static BindingPart ReadPart(const Json& json, const std::string& bindingWhere) {
    const std::string where = "a part of " + bindingWhere;
    RequireObject(json, where);
    BindingPart p;
    p.id = OptionalText(json, "id", where);
    const std::string part = RequiredText(json, "part", where);
    if (part == "up") p.part = CompositePart::Up;
    else if (part == "down") p.part = CompositePart::Down;
    else if (part == "left") p.part = CompositePart::Left;
    else if (part == "right") p.part = CompositePart::Right;
    else throw ReadError("unknown composite part \"" + part + "\" in " + bindingWhere);
    p.path = RequiredPath(json, where);
    p.groups = OptionalText(json, "groups", where);
    return p;
  }

  static ControlScheme ReadScheme(const Json& json) {
    RequireObject(json, "a control scheme");
    ControlScheme s;
    s.name = RequiredText(json, "name", "a control scheme");
    const std::string where = "control scheme \"" + s.name + "\"";
    s.bindingGroup = OptionalText(json, "bindingGroup", where);
    // A scheme named "Pad" with no bindingGroup, or an empty one, gets the group "Pad".
    if (s.bindingGroup.empty()) s.bindingGroup = s.name;
    for (const Json& device : OptionalArray(json, "devices", where)) {
      RequireObject(device, "a device of " + where);
      // The device path stays plain text, because ControlPath::Parse would refuse a bare layout
      // such as "<Keyboard>". The values follow the member order of ControlSchemeDevice, so "or"
      // lands in alternative.
      s.devices.push_back({RequiredText(device, "path", "a device of " + where), OptionalBool(device, "optional", where),
                           OptionalBool(device, "or", where)});
    }
    return s;
  }

  std::weak_ptr<InputSystem> system_;
};

ActionAsset::LoadResult ActionAsset::FromJson(std::string_view text, std::weak_ptr<InputSystem> system) {
  // The last argument turns parse exceptions off; bad syntax gives a discarded value instead,
  // tested on the next line.
  const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) return {nullptr, "the action asset is not valid JSON"};
  try {
    return {ActionAssetReader(std::move(system)).Read(root), ""};
  } catch (const ReadError& e) {
    // Whatever was built before the fault has already been freed by unwinding.
    return {nullptr, e.what()};
  }
}

ActionAsset::LoadResult ActionAsset::FromFile(const std::string& path, std::weak_ptr<InputSystem> system) {
  // Binary mode passes the bytes to the parser without newline translation.
  std::ifstream file(path, std::ios::binary);
  if (!file) return {nullptr, "cannot read the action asset " + path};
  std::ostringstream text;
  // An empty file leaves the text empty, which FromJson then reports as invalid JSON.
  text << file.rdbuf();
  return FromJson(text.str(), std::move(system));
}

InputAction* ActionMap::FindAction(std::string_view name) const { return FindByName(actions_, name); }

InputAction& ActionMap::GetAction(std::string_view name) const {
  if (InputAction* action = FindAction(name)) return *action;
  throw std::out_of_range("no action \"" + std::string(name) + "\" in action map \"" + name_ + "\"");
}

void ActionMap::Enable() {
  for (auto& action : actions_) action->Enable();
}

void ActionMap::Disable() {
  for (auto& action : actions_) action->Disable();
}

ActionMap* ActionAsset::FindActionMap(std::string_view name) const { return FindByName(maps_, name); }

ActionMap& ActionAsset::GetActionMap(std::string_view name) const {
  if (ActionMap* map = FindActionMap(name)) return *map;
  throw std::out_of_range("no action map \"" + std::string(name) + "\" in \"" + name_ + "\"");
}

// The text is cut at the first slash: "Player/Move" looks for "Move" in map "Player", and "A/B/C"
// looks for "B/C" in map "A". Once there is a slash, the other maps are not tried. Without one,
// the first map holding the name wins, so an action name shared by several maps needs the prefix.
InputAction* ActionAsset::FindAction(std::string_view path) const {
  const size_t slash = path.find('/');
  if (slash != std::string_view::npos) {
    const ActionMap* map = FindActionMap(path.substr(0, slash));
    return map ? map->FindAction(path.substr(slash + 1)) : nullptr;
  }
  for (const auto& map : maps_)
    if (InputAction* action = map->FindAction(path)) return action;
  return nullptr;
}

InputAction& ActionAsset::GetAction(std::string_view path) const {
  if (InputAction* action = FindAction(path)) return *action;
  throw std::out_of_range("no action \"" + std::string(path) + "\" in \"" + name_ + "\"");
}

// The pointer refers to an element inside schemes_, so it is valid only while the asset lives and
// that vector is unchanged.
const ControlScheme* ActionAsset::FindControlScheme(std::string_view name) const {
  for (const auto& scheme : schemes_)
    if (scheme.name == name) return &scheme;
  return nullptr;
}

const ControlScheme& ActionAsset::GetControlScheme(std::string_view name) const {
  if (const ControlScheme* scheme = FindControlScheme(name)) return *scheme;
  throw std::out_of_range("no control scheme \"" + std::string(name) + "\" in \"" + name_ + "\"");
}

void ActionAsset::Enable() {
  for (auto& map : maps_) map->Enable();
}

void ActionAsset::Disable() {
  for (auto& map : maps_) map->Disable();
}

}  // namespace engine::input
