#pragma once
// Materials: named shader properties that renderers read when they draw.
//
// The sprite shader understands "_Color" (multiplies the colour), "_Alpha" (multiplies the
// opacity), "_EmissionColor" (added to the lit colour) and "_MainTex" (replaces the sprite's
// texture); other properties are stored and read back unchanged. A MaterialPropertyBlock holds
// per-renderer overrides without copying the material.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector.h"
#include "platform/render/texture.h"

namespace engine::render {

// Property names become stable integer ids: the 32-bit FNV-1a hash of the name, the same in
// every run.
constexpr int ShaderPropertyId(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

struct ShaderProperty {
  static int ToId(std::string_view name) { return ShaderPropertyId(name); }
  static constexpr int Color = ShaderPropertyId("_Color");
  static constexpr int Alpha = ShaderPropertyId("_Alpha");
  static constexpr int EmissionColor = ShaderPropertyId("_EmissionColor");
  static constexpr int MainTex = ShaderPropertyId("_MainTex");
};

// Typed property values shared by materials and property blocks.
class PropertySheet {
 public:
  using Value = std::variant<float, engine::Color, Vector4, std::shared_ptr<const Texture>>;

  void SetFloat(int id, float value) { values_[id] = value; }
  void SetColor(int id, engine::Color value) { values_[id] = value; }
  void SetVector(int id, Vector4 value) { values_[id] = value; }
  void SetTexture(int id, std::shared_ptr<const Texture> value) { values_[id] = std::move(value); }
  // A missing property, or one of another type, gives no value.
  std::optional<float> GetFloat(int id) const { return Get<float>(id); }
  std::optional<engine::Color> GetColor(int id) const { return Get<engine::Color>(id); }
  std::optional<Vector4> GetVector(int id) const { return Get<Vector4>(id); }
  std::shared_ptr<const Texture> GetTexture(int id) const { return Get<std::shared_ptr<const Texture>>(id).value_or(nullptr); }
  bool Has(int id) const { return values_.count(id) > 0; }
  bool Empty() const { return values_.empty(); }
  void Clear() { values_.clear(); }

 private:
  template <class T>
  std::optional<T> Get(int id) const {
    auto it = values_.find(id);
    if (it == values_.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
  }
  std::map<int, Value> values_;
};

class Material {
 public:
  static constexpr const char* kDefaultShader = "Sprites/Default";

  explicit Material(std::string shader = kDefaultShader, std::string name = "Material")
      : shader_(std::move(shader)), name_(std::move(name)) {}
  // An instanced copy: same shader and properties, name + " (Instance)".
  static std::shared_ptr<Material> Instantiate(const Material& source);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& shader() const { return shader_; }

  PropertySheet& properties() { return properties_; }
  const PropertySheet& properties() const { return properties_; }

  // "_Color", opaque white when unset.
  engine::Color color() const { return properties_.GetColor(ShaderProperty::Color).value_or(engine::Color::White()); }
  void SetColor(engine::Color value) { properties_.SetColor(ShaderProperty::Color, value); }
  void SetFloat(std::string_view name, float value) { properties_.SetFloat(ShaderProperty::ToId(name), value); }
  void SetColor(std::string_view name, engine::Color value) { properties_.SetColor(ShaderProperty::ToId(name), value); }
  void SetTexture(std::string_view name, std::shared_ptr<const Texture> value) {
    properties_.SetTexture(ShaderProperty::ToId(name), std::move(value));
  }
  bool HasProperty(std::string_view name) const { return properties_.Has(ShaderProperty::ToId(name)); }

 private:
  std::string shader_;
  std::string name_;
  PropertySheet properties_;
};

// Per-renderer overrides; a renderer keeps its own copy (GetPropertyBlock / SetPropertyBlock).
class MaterialPropertyBlock : public PropertySheet {};

}  // namespace engine::render
