#pragma once
// JSON records: plain structs bound to JSON through an explicit field list.
//
//   struct GameData {
//     int currentStreak = 0;
//     bool shownTutorial = false;
//     static constexpr auto Fields() {
//       return std::make_tuple(engine::Field("currentStreak", &GameData::currentStreak),
//                              engine::Field("shownTutorial", &GameData::shownTutorial));
//     }
//   };
//
// Writing gives one object whose members follow the field list's order. A derived record may
// extend its base's list: std::tuple_cat(Base::Fields(), std::make_tuple(engine::Field(...))).
//
// Supported field types: bool, integers, float, double, std::string, enums (as their integer),
// std::vector and std::array of any supported type, nested records, and lists of records saved
// by reference (type_registry.h).
//
// A renamed member keeps old files readable: Field("new", &T::m, "old") reads "old" when "new" is
// absent and always writes "new".
//
// Reading is lenient about shape and strict about syntax, because the text comes from files a
// user can edit: a missing member keeps the field's default, an unknown member is ignored, and
// a member of the wrong type (or an integer out of the field's range, or an array element of the
// wrong type, or a std::array of another length) keeps the field's default. The load fails on a
// syntax error, trailing text after the value, a top-level value that is not an object, nesting
// deeper than kMaxDepth or text longer than kMaxTextBytes.
//
// Numbers are written and read independently of the C locale. A float is written in the shortest
// form that reads back as the same float (0.1f writes 0.1). JSON has no NaN or infinity: such a
// value is written as null and so reads back as the field's default.
#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// One entry of a record's field list: the member's JSON name, the member itself, and the name it
// was written under before (read when the current name is absent, never written), if any.
template <class Owner, class Member>
struct FieldBinding {
  const char* name;
  Member Owner::*member;
  const char* formerName = nullptr;
};

template <class Owner, class Member>
constexpr FieldBinding<Owner, Member> Field(const char* name, Member Owner::*member, const char* formerName = nullptr) {
  return {name, member, formerName};
}

namespace json {

using Json = nlohmann::ordered_json;

inline constexpr size_t kMaxDepth = 64;
inline constexpr size_t kMaxTextBytes = 16 * 1024 * 1024;

// What a read left out, so the caller can log it: the type tags of list entries that were
// dropped (type_registry.h); an entry without a readable tag is listed as "".
struct ReadReport {
  std::vector<std::string> droppedTags;
};

template <class T>
concept Record = std::is_class_v<T> && requires { T::Fields(); };

// Codec<T>::Write(value) -> Json, and Codec<T>::Read(json, value, report) -> bool, where false
// means "wrong type" and leaves the value untouched.
template <class T>
struct Codec;

template <class T>
concept Serializable = requires(const T& value, T& out, const Json& j, ReadReport* report) {
  { Codec<T>::Write(value) } -> std::same_as<Json>;
  { Codec<T>::Read(j, out, report) } -> std::same_as<bool>;
};

// The double whose shortest text is the shortest text of `value`, so a float prints as written.
double ShortestDouble(float value);

// Parses a whole text under the limits above; false on any failure (out is then unspecified).
bool Parse(std::string_view text, Json& out);
// Compact text (no spaces or line breaks); ill-formed UTF-8 in strings is replaced by U+FFFD.
std::string Dump(const Json& value);

template <>
struct Codec<bool> {
  static Json Write(bool value) { return value; }
  static bool Read(const Json& j, bool& out, ReadReport*) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  }
};

template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                  !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
                  !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

template <Integer T>
struct Codec<T> {
  static Json Write(T value) { return value; }
  static bool Read(const Json& j, T& out, ReadReport*) {
    if (j.is_number_unsigned()) return Assign(j.get<std::uint64_t>(), out);
    if (j.is_number_integer()) return Assign(j.get<std::int64_t>(), out);
    return false;
  }

 private:
  template <class V>
  static bool Assign(V value, T& out) {
    if (!std::in_range<T>(value)) return false;
    out = static_cast<T>(value);
    return true;
  }
};

template <std::floating_point T>
struct Codec<T> {
  static Json Write(T value) {
    if constexpr (std::is_same_v<T, float>) return ShortestDouble(value);
    else return static_cast<double>(value);
  }
  static bool Read(const Json& j, T& out, ReadReport*) {
    if (!j.is_number()) return false;
    const double value = j.get<double>();
    if (!(value >= -static_cast<double>(std::numeric_limits<T>::max()) &&
          value <= static_cast<double>(std::numeric_limits<T>::max())))
      return false;
    out = static_cast<T>(value);
    return true;
  }
};

template <>
struct Codec<std::string> {
  static Json Write(const std::string& value) { return value; }
  static bool Read(const Json& j, std::string& out, ReadReport*) {
    if (!j.is_string()) return false;
    out = j.get_ref<const std::string&>();
    return true;
  }
};

template <class T>
  requires std::is_enum_v<T>
struct Codec<T> {
  using Underlying = std::underlying_type_t<T>;
  static Json Write(T value) { return Codec<Underlying>::Write(static_cast<Underlying>(value)); }
  static bool Read(const Json& j, T& out, ReadReport* report) {
    Underlying value{};
    if (!Codec<Underlying>::Read(j, value, report)) return false;
    out = static_cast<T>(value);
    return true;
  }
};

template <Serializable T>
struct Codec<std::vector<T>> {
  static Json Write(const std::vector<T>& items) {
    Json out = Json::array();
    for (const auto& item : items) out.push_back(Codec<T>::Write(item));
    return out;
  }
  static bool Read(const Json& j, std::vector<T>& out, ReadReport* report) {
    if (!j.is_array()) return false;
    std::vector<T> items;
    items.reserve(j.size());
    for (const auto& element : j) {
      T item{};
      if (!Codec<T>::Read(element, item, report)) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  }
};

template <Serializable T, size_t N>
struct Codec<std::array<T, N>> {
  static Json Write(const std::array<T, N>& items) {
    Json out = Json::array();
    for (const auto& item : items) out.push_back(Codec<T>::Write(item));
    return out;
  }
  static bool Read(const Json& j, std::array<T, N>& out, ReadReport* report) {
    if (!j.is_array() || j.size() != N) return false;
    std::array<T, N> items = out;
    for (size_t i = 0; i < N; ++i)
      if (!Codec<T>::Read(j[i], items[i], report)) return false;
    out = std::move(items);
    return true;
  }
};

template <Record T>
struct Codec<T> {
  static Json Write(const T& record) {
    Json out = Json::object();
    std::apply([&](const auto&... field) { ((out[field.name] = WriteMember(record, field)), ...); }, T::Fields());
    return out;
  }
  static bool Read(const Json& j, T& record, ReadReport* report) {
    if (!j.is_object()) return false;
    std::apply([&](const auto&... field) { (ReadMember(j, record, field, report), ...); }, T::Fields());
    return true;
  }

 private:
  template <class Binding>
  using MemberOf = std::remove_cvref_t<decltype(std::declval<T&>().*(std::declval<Binding>().member))>;

  template <class Binding>
  static Json WriteMember(const T& record, const Binding& field) {
    return Codec<MemberOf<Binding>>::Write(record.*(field.member));
  }

  template <class Binding>
  static void ReadMember(const Json& j, T& record, const Binding& field, ReadReport* report) {
    auto it = j.find(field.name);
    if (it == j.end() && field.formerName) it = j.find(field.formerName);
    if (it != j.end()) Codec<MemberOf<Binding>>::Read(*it, record.*(field.member), report);
  }
};

// Logs that `member` of `source` had the wrong type and was left out.
void ReportWrongType(std::string_view source, std::string_view member);

// One member of an object for readers that walk a file by hand: an absent member keeps `out`
// (true); a member of the wrong type keeps `out`, is logged as an error naming `source` and the
// member, and gives false.
template <Serializable T>
bool ReadMember(const Json& object, const char* member, T& out, std::string_view source) {
  const auto it = object.find(member);
  if (it == object.end()) return true;
  if (Codec<T>::Read(*it, out, nullptr)) return true;
  ReportWrongType(source, member);
  return false;
}

template <Record T>
Json ToJson(const T& record) {
  return Codec<T>::Write(record);
}

template <Record T>
std::string ToText(const T& record) {
  return Dump(ToJson(record));
}

// Applies the members of an object to `record`; false (record untouched) when j is no object.
template <Record T>
bool FromJson(const Json& j, T& record, ReadReport* report = nullptr) {
  return Codec<T>::Read(j, record, report);
}

// A new record from a text: defaults overlaid with the text's members.
template <Record T>
std::optional<T> FromText(std::string_view text, ReadReport* report = nullptr) {
  Json j;
  if (!Parse(text, j)) return std::nullopt;
  T record{};
  if (!FromJson(j, record, report)) return std::nullopt;
  return record;
}

}  // namespace json
}  // namespace engine
