#pragma once
// Every board's order in memory, built from the database at start and kept in step with each
// stored best: a player's rank and a page at any offset cost a logarithm of the board's size,
// where counting rows in SQLite costs the whole distance from the top. Thread-safe: any number
// of readers at once, one writer.
#include <cstdint>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/services/leaderboard/leaderboard_store.h"

namespace engine::leaderboard {

class Standings {
 public:
  Standings();
  ~Standings();
  Standings(const Standings&) = delete;
  Standings& operator=(const Standings&) = delete;

  // The player's stored best on the board; a later sequence number replaces an earlier one.
  void Put(const std::string& board, const std::string& playerId, StoredScore best);
  void SetName(const std::string& playerId, const std::optional<std::string>& name);
  std::optional<StoredEntry> Entry(const std::string& board, const std::string& playerId) const;
  // Best first, earlier first on ties; ranks count from the board's top.
  std::vector<StoredEntry> Page(const std::string& board, int limit, int offset) const;

 private:
  struct Board;
  std::optional<std::string> NameOf(const std::string& playerId) const;

  mutable std::shared_mutex mutex_;
  std::unordered_map<std::string, std::unique_ptr<Board>> boards_;
  std::unordered_map<std::string, std::string> names_;
};

}  // namespace engine::leaderboard
