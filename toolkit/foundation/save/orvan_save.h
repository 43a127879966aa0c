#pragma once
// OrvanSave: the store of saved records, one JSON text file per record.
//
//   <persistent data folder>/OrvanSave/<ISubFolder>/<ISaveID>.json
//
// A file holds the record's compact JSON (plain form) or that text scrambled by
// EncryptionUtility (one Base64 line), as UTF-8 behind a byte-order mark (EF BB BF) and with no
// line end. The file carries no marker of its form: the owner's DataConfig tells it. Reading
// accepts the file with or without the mark.
//
// The store keeps no state: every save replaces the whole file (atomically, so a crash mid-write
// keeps the previous record), every load reads it again. A missing or damaged file (empty or
// blank, bad Base64, not a JSON object, the other form) loads as failure without a log, and the
// owner falls back to its defaults. A sub-folder or id that is empty, ".." or ".", or holds a path
// separator is refused with an error log, so no record can land outside the save folder.
// The persistent data folder is engine::FileSystem::Default()'s.
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/data/json.h"
#include "toolkit/foundation/save/data_config.h"
#include "toolkit/foundation/save/load_data_callback.h"

namespace orvan {

template <class T>
class IOrvanSaveAsset;

class OrvanSave {
 public:
  static constexpr std::string_view saveDirectory = "OrvanSave";
  static constexpr std::string_view fileExtension = ".json";
  static constexpr DataConfig defaultConfig{};

  // Failures are logged as "Error Saving Data: " + the failure's text; the caller is not told.
  template <class T>
  static void SaveData(const IOrvanSaveAsset<T>& asset, const DataConfig& config = defaultConfig) {
    try {
      WriteRecord(asset.ISubFolder(), asset.ISaveID(), engine::json::ToText(asset.IGetAttributes()), config);
    } catch (const std::exception& failure) {
      LogSaveError(Describe(failure));
    }
  }

  template <class T>
  static LoadDataCallback<T> LoadData(const IOrvanSaveAsset<T>& asset, const DataConfig& config = defaultConfig) {
    LoadDataCallback<T> result;
    try {
      const auto text = ReadRecord(asset.ISubFolder(), asset.ISaveID(), config);
      if (!text) return result;
      auto record = engine::json::FromText<T>(*text, &result.report);
      if (!record) return result;
      result.data.push_back(std::move(*record));
      result.loadSuccess = true;
    } catch (const std::exception&) {
      result = {};
    }
    return result;
  }

  // Deletes one record's file; failures are logged at error level.
  template <class T>
  static void DeleteData(const IOrvanSaveAsset<T>& asset) {
    DeleteRecord(asset.ISubFolder(), asset.ISaveID());
  }

  // Deletes the save folder with every record; nothing happens (and nothing is logged) when it
  // does not exist.
  static void DeleteRootFolder();

  // <persistent data folder>/OrvanSave
  static std::filesystem::path RootFolder();

  // The record's file; nullopt (without a log) when its sub-folder or id is unsafe.
  template <class T>
  static std::optional<std::filesystem::path> FileOf(const IOrvanSaveAsset<T>& asset) {
    return SafeRecordFile(asset.ISubFolder(), asset.ISaveID());
  }

 private:
  // The record's file, or nullopt (after an error log with `logPrefix` in front) when the
  // sub-folder or id is unsafe.
  static std::optional<std::filesystem::path> RecordFile(std::string_view subFolder, std::string_view saveID,
                                                         std::string_view logPrefix = "");
  static std::optional<std::filesystem::path> SafeRecordFile(std::string_view subFolder, std::string_view saveID);
  static void WriteRecord(std::string_view subFolder, std::string_view saveID, std::string_view json,
                          const DataConfig& config);
  static std::optional<std::string> ReadRecord(std::string_view subFolder, std::string_view saveID,
                                               const DataConfig& config);
  static void DeleteRecord(std::string_view subFolder, std::string_view saveID);
  static void LogSaveError(std::string_view failure);
  static std::string Describe(const std::exception& failure);
};

}  // namespace orvan
