#pragma once
// The leaderboard's SQLite database: players, hashes of their tokens, and each player's best
// score per board. Every statement is prepared with bound parameters; nothing from a request is
// ever part of SQL text. Not thread-safe: the service serialises calls.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine::leaderboard {

struct StoredEntry {
  std::string playerId;
  std::optional<std::string> playerName;
  int rank = 0;  // 1-based position on the board
  double score = 0.0;
};

enum class TokenKind { Access = 0, Refresh = 1 };

struct StoredToken {
  std::string playerId;
  double expiresAt = 0.0;
};

class LeaderboardStore {
 public:
  // Opens (creating when missing) the database file; null with `error` set when it cannot.
  static std::unique_ptr<LeaderboardStore> Open(const std::string& path, std::string& error);
  ~LeaderboardStore();
  LeaderboardStore(const LeaderboardStore&) = delete;
  LeaderboardStore& operator=(const LeaderboardStore&) = delete;

  // Each throws std::runtime_error when SQLite fails (disk full, corrupt file).
  void AddPlayer(const std::string& playerId, double now);
  void AddToken(const std::string& hash, TokenKind kind, const std::string& playerId, double expiresAt);
  std::optional<StoredToken> FindToken(const std::string& hash, TokenKind kind);
  void DeleteToken(const std::string& hash);
  void DeleteExpiredTokens(double now);
  // Keeps the better of the stored and the new score (an equal score keeps its earlier time);
  // a name, when given, replaces the player's name. Answers the player's entry afterwards.
  StoredEntry SubmitScore(const std::string& board, const std::string& playerId, double score,
                          const std::optional<std::string>& name);
  // Score descending, earlier submission first on ties.
  std::vector<StoredEntry> TopScores(const std::string& board, int limit, int offset);
  int64_t EntryCount(const std::string& board);

 private:
  explicit LeaderboardStore(sqlite3* db) : db_(db) {}
  StoredEntry EntryOf(const std::string& board, const std::string& playerId);
  sqlite3* db_;
};

}  // namespace engine::leaderboard
