#pragma once
// Preferences: small typed values (integers, floats, texts) kept between runs by key.
//
// All values live in one JSON object in the persistent data folder, {"key":value,...}, where the
// JSON type tells the value's type (an integer, a number with a fraction or exponent, a text).
// Values change in memory; Save writes the file atomically. Two copies of the game may share the
// file: Save writes what changed here (set or deleted since the last save) over what the file
// holds now, so it never undoes what the other saved meanwhile; after DeleteAll it writes this
// copy's values alone. A key has one type at a time: setting an integer over a text replaces it, and a
// getter of another type than the stored one returns its default.
//
// A file that cannot be parsed, or is not an object, loads as empty with one warning; entries of
// an unsupported type are skipped (with the same single warning). It is replaced on the next Save.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
 public:
  static constexpr const char* kFileName = "preferences.json";

  // Loads `file` when it exists.
  explicit Preferences(std::filesystem::path file);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every value (creating the folder if needed); on failure logs an error, returns false.
  bool Save();

  const std::filesystem::path& file() const { return file_; }

  // The preferences in FileSystem::Default()'s data folder, loaded on first use.
  static Preferences& Default();
  // Returns the previous default; null restores the built-in one on next use.
  static std::shared_ptr<Preferences> SetDefault(std::shared_ptr<Preferences> preferences);

 private:
  using Value = std::variant<int, float, std::string>;

  template <class T>
  const T* Find(std::string_view key) const;
  // Reads the file's entries into `into`; true when it is damaged in part or whole.
  bool ReadFile(std::map<std::string, Value, std::less<>>& into) const;

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, bool, std::less<>> changed_;  // key -> set (true) or deleted (false) since the last save
  bool cleared_ = false;                               // DeleteAll since the last save
};

}  // namespace engine
