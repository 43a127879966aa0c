#pragma once
// Files: the persistent data folder and whole-file reads and writes.
//
// A FileSystem names the persistent data folder, where everything kept between runs lives.
// The process default uses $XDG_DATA_HOME/zorp, else $HOME/.local/share/zorp; the app (from its
// command line) and tests (a temporary folder) install another with SetDefault.
//
// Writes are atomic: the bytes go to a temporary file beside the target, are flushed to disk,
// and the temporary file is renamed over the target. A crash mid-write leaves either the old
// file or the new one, never a mix, and a failed write leaves no temporary file behind.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Outcome of a file operation; a failure carries its text (operation, path, reason).
class FileResult {
 public:
  static FileResult Success() { return FileResult(std::string()); }
  static FileResult Failure(std::string text) { return FileResult(text.empty() ? "unknown failure" : std::move(text)); }

  bool ok() const { return error_.empty(); }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }

 private:
  explicit FileResult(std::string error) : error_(std::move(error)) {}
  std::string error_;
};

class FileSystem {
 public:
  using Path = std::filesystem::path;

  explicit FileSystem(Path persistentDataPath) : persistentDataPath_(std::move(persistentDataPath)) {}

  // $XDG_DATA_HOME/zorp when that is an absolute path, else $HOME/.local/share/zorp, else
  // "zorp-data" in the working directory.
  static Path DefaultPersistentDataPath();

  const Path& persistentDataPath() const { return persistentDataPath_; }

  // Whole-file reads; nullopt when the file is missing, is not a regular file or cannot be read.
  static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const Path& file);
  static std::optional<std::string> ReadAllText(const Path& file);

  // Atomic create-or-replace; the folder must exist. The text goes to a temporary next to the
  // file first (".<name>.tmp-XXXXXX"), renamed over it once complete; temporaries that earlier
  // writes of the same file left behind when killed are removed first.
  static FileResult WriteAllBytes(const Path& file, std::span<const std::uint8_t> bytes);
  static FileResult WriteAllText(const Path& file, std::string_view text);

  static bool Exists(const Path& path);
  // Creates the folder and any missing parents; an existing folder is success.
  static FileResult CreateDirectories(const Path& folder);
  // Deletes one file or empty folder; a missing path is success.
  static FileResult Delete(const Path& path);
  // Deletes a folder with everything in it; a missing path is success.
  static FileResult DeleteRecursive(const Path& path);

  // True for a single file or folder name that stays where it is put: not empty, not "." or
  // "..", and without "/", "\" or NUL. Names that come from data must pass this before use.
  static bool IsSafePathComponent(std::string_view name);

  static FileSystem& Default();
  // Returns the previous default; null restores the built-in one on next use.
  static std::shared_ptr<FileSystem> SetDefault(std::shared_ptr<FileSystem> fileSystem);

 private:
  Path persistentDataPath_;
};

}  // namespace engine
