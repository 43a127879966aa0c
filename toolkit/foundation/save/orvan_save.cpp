/*
 * Maps a sub-folder and id to one file and does the disk work behind the OrvanSave templates.
 * Writing, reading and deleting a record all go through RecordFile first, so an unsafe name ends
 * the operation before the disk is touched. Writing puts the mark in front of plain or scrambled
 * text; reading strips the mark, then unscrambles.
 */
#include "toolkit/foundation/save/orvan_save.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/utf8.h"
#include "toolkit/foundation/save/encryption_utility.h"

namespace orvan {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Empty text counts as blank too, since all_of is true for an empty range.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

}  // namespace

std::filesystem::path OrvanSave::RootFolder() {
  return engine::FileSystem::Default().persistentDataPath() / saveDirectory;
}

std::optional<std::filesystem::path> OrvanSave::SafeRecordFile(std::string_view subFolder, std::string_view saveID) {
  // Checked before joining, because ".." would climb out of the root and an absolute right-hand
  // path would replace it.
  if (!engine::FileSystem::IsSafePathComponent(subFolder) || !engine::FileSystem::IsSafePathComponent(saveID))
    return std::nullopt;
  // The extension is appended as text: id "a.b" gives "a.b.json", where replace_extension would
  // give "a.json".
  return RootFolder() / subFolder / (std::string(saveID) + std::string(fileExtension));
}

std::optional<std::filesystem::path> OrvanSave::RecordFile(std::string_view subFolder, std::string_view saveID,
                                                           std::string_view logPrefix) {
  auto file = SafeRecordFile(subFolder, saveID);
  if (!file)
    engine::Log::Error(std::string(logPrefix) + "Refused unsafe save path: sub-folder \"" + std::string(subFolder) +
                       "\", id \"" + std::string(saveID) + "\"");
  return file;
}

void OrvanSave::WriteRecord(std::string_view subFolder, std::string_view saveID, std::string_view json,
                            const DataConfig& config) {
  const auto file = RecordFile(subFolder, saveID, "Error Saving Data: ");
  if (!file) return;
  engine::FileResult result = engine::FileSystem::CreateDirectories(file->parent_path());
  if (result) {
    std::string content(kByteOrderMark);
    // The mark stays outside the scrambled part, so ReadRecord can strip it before the strict
    // Base64 decode.
    content += config.useEncryption ? EncryptionUtility::Encrypt(json) : std::string(json);
    result = engine::FileSystem::WriteAllText(*file, content);
  }
  if (!result) LogSaveError(result.error());
}

std::optional<std::string> OrvanSave::ReadRecord(std::string_view subFolder, std::string_view saveID,
                                                 const DataConfig& config) {
  const auto file = RecordFile(subFolder, saveID);
  if (!file || !engine::FileSystem::Exists(*file)) return std::nullopt;
  const auto bytes = engine::FileSystem::ReadAllText(*file);
  if (!bytes) return std::nullopt;
  std::string_view text = *bytes;
  // Done before the blank test, so a file holding nothing but the mark also counts as damaged.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // An empty file is what an interrupted in-place write used to leave: damaged, not a record.
  if (IsBlank(text)) return std::nullopt;
  // The config must match the one used for saving. Plain JSON read as scrambled fails at "{",
  // which is not a Base64 character; a scrambled line read as plain passes here and is left for
  // the JSON parse to reject.
  if (config.useEncryption) return EncryptionUtility::Decrypt(text);
  return engine::Utf8::Sanitize(text);
}

void OrvanSave::DeleteRecord(std::string_view subFolder, std::string_view saveID) {
  const auto file = RecordFile(subFolder, saveID);
  if (!file || !engine::FileSystem::Exists(*file)) return;
  if (const auto result = engine::FileSystem::Delete(*file); !result) engine::Log::Error(result.error());
}

void OrvanSave::DeleteRootFolder() {
  const auto root = RootFolder();
  if (!engine::FileSystem::Exists(root)) return;
  if (const auto result = engine::FileSystem::DeleteRecursive(root); !result) engine::Log::Error(result.error());
}

void OrvanSave::LogSaveError(std::string_view failure) {
  engine::Log::Error("Error Saving Data: " + std::string(failure));
}

std::string OrvanSave::Describe(const std::exception& failure) {
  // typeid on a reference to a polymorphic type gives the dynamic type, so a caught
  // std::out_of_range is named as such and not as std::exception.
  const char* mangled = typeid(failure).name();
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter; on failure the raw
  // name is used.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return std::string(status == 0 && name ? name.get() : mangled) + ": " + failure.what();
}

}  // namespace orvan
