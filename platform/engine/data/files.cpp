#include "platform/engine/data/files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

std::mutex gDefaultMutex;
std::shared_ptr<FileSystem> gDefault;

std::string Quoted(const FileSystem::Path& path) { return "\"" + path.string() + "\""; }

std::string Failed(std::string_view what, const FileSystem::Path& path, std::string_view reason) {
  return std::string(what) + " " + Quoted(path) + ": " + std::string(reason);
}

bool WriteFully(int fd, std::span<const std::uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a failure here does not undo the write, so it is ignored.
void SyncFolder(const FileSystem::Path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Temporaries of a file are "." + its name + ".tmp-" + six characters, next to it.
std::string TemporaryPrefix(const FileSystem::Path& file) { return "." + file.filename().string() + ".tmp-"; }
constexpr size_t kTemporarySuffix = 6;

// Removes the temporaries of `file` that a write killed before its rename left behind. A live
// write holds a lock on its temporary until it is renamed, so only abandoned ones are taken.
void RemoveStaleTemporaries(const FileSystem::Path& folder, const FileSystem::Path& file) {
  const std::string prefix = TemporaryPrefix(file);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + kTemporarySuffix || name.compare(0, prefix.size(), prefix) != 0) continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(it->path().c_str());
    ::close(fd);
  }
}

// Creates and locks a fresh temporary for `file`; -1 (errno set) when none can be made. A
// temporary removed as stale between its creation and its lock (another process saving the same
// file at that moment) is made again; only steady losses give up.
int CreateLockedTemporary(const FileSystem::Path& folder, const FileSystem::Path& file, std::string& temporary) {
  constexpr int kAttempts = 64;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temporary = (folder / (TemporaryPrefix(file) + std::string(kTemporarySuffix, 'X'))).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat status {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &status) == 0 && status.st_nlink > 0) return fd;
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

}  // namespace

FileSystem::Path FileSystem::DefaultPersistentDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && Path(xdg).is_absolute()) return Path(xdg) / "zorp";
  if (const char* home = std::getenv("HOME"); home && *home) return Path(home) / ".local" / "share" / "zorp";
  return Path("zorp-data");
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadAllBytes(const Path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> FileSystem::ReadAllText(const Path& file) {
  auto bytes = ReadAllBytes(file);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

FileResult FileSystem::WriteAllBytes(const Path& file, std::span<const std::uint8_t> bytes) {
  if (file.filename().empty()) return FileResult::Failure(Failed("Could not write", file, "not a file name"));
  const Path folder = file.parent_path().empty() ? Path(".") : file.parent_path();
  RemoveStaleTemporaries(folder, file);
  std::string temporary;
  const int fd = CreateLockedTemporary(folder, file, temporary);
  if (fd < 0) return FileResult::Failure(Failed("Could not write", file, std::strerror(errno)));

  bool written = WriteFully(fd, bytes) && ::fsync(fd) == 0;
  int error = written ? 0 : errno;
  // The lock is held until the rename: another process saving the same file (two copies of the
  // game may share a data folder) must not take this temporary for an abandoned one.
  if (written && ::rename(temporary.c_str(), file.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) ::unlink(temporary.c_str());
  ::close(fd);  // after fsync and the rename, a failing close loses nothing
  if (!written) return FileResult::Failure(Failed("Could not write", file, std::strerror(error)));
  SyncFolder(folder);
  return FileResult::Success();
}

FileResult FileSystem::WriteAllText(const Path& file, std::string_view text) {
  return WriteAllBytes(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool FileSystem::Exists(const Path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

FileResult FileSystem::CreateDirectories(const Path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return FileResult::Failure(Failed("Could not create folder", folder, ec.message()));
  if (!std::filesystem::is_directory(folder, ec))
    return FileResult::Failure(Failed("Could not create folder", folder, "a file is in the way"));
  return FileResult::Success();
}

FileResult FileSystem::Delete(const Path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (ec) return FileResult::Failure(Failed("Could not delete", path, ec.message()));
  return FileResult::Success();
}

FileResult FileSystem::DeleteRecursive(const Path& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  if (ec) return FileResult::Failure(Failed("Could not delete", path, ec.message()));
  return FileResult::Success();
}

bool FileSystem::IsSafePathComponent(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

FileSystem& FileSystem::Default() {
  std::lock_guard lock(gDefaultMutex);
  if (!gDefault) gDefault = std::make_shared<FileSystem>(DefaultPersistentDataPath());
  return *gDefault;
}

std::shared_ptr<FileSystem> FileSystem::SetDefault(std::shared_ptr<FileSystem> fileSystem) {
  std::lock_guard lock(gDefaultMutex);
  std::swap(gDefault, fileSystem);
  return fileSystem;
}

}  // namespace engine
