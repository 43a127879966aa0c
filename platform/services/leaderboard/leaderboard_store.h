#pragma once
// The leaderboard's SQLite database: players, hashes of their tokens, and each player's best
// score per board. Every statement is prepared with bound parameters; nothing from a request is
// ever part of SQL text. WAL mode: writes go through one connection, one at a time; reads each
// take a connection of their own from a pool, so a read never waits for a write. Every request's
// statement uses an index (rank order, the player's best, token hash, expiry and family).
// Thread-safe. One service per database file.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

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

// A pair of tokens given out together. Every pair issued from one sign-up, refresh after
// refresh, shares the sign-up's family, so a stolen refresh token that is used twice can take
// the whole family down with it.
struct IssuedTokens {
  std::string family;
  std::string accessHash;
  double accessExpiresAt = 0.0;
  std::string refreshHash;
  double refreshExpiresAt = 0.0;
};

enum class RefreshOutcome {
  Renewed,  // the new pair is stored; the old refresh token is spent
  Unknown,  // no such refresh token (or its family was revoked)
  Expired,
  Reused,  // the token was spent already: its whole family is revoked
};

struct RefreshResult {
  RefreshOutcome outcome = RefreshOutcome::Unknown;
  std::string playerId;  // set when Renewed
};

// A player's stored best on one board; seq orders equal scores by when they were reached.
struct StoredScore {
  double score = 0.0;
  int64_t seq = 0;
};

class LeaderboardStore {
 public:
  // Opens (creating or upgrading when needed) the database file; null with `error` set when it
  // cannot.
  static std::unique_ptr<LeaderboardStore> Open(const std::string& path, std::string& error);
  ~LeaderboardStore();
  LeaderboardStore(const LeaderboardStore&) = delete;
  LeaderboardStore& operator=(const LeaderboardStore&) = delete;

  // Each throws std::runtime_error when SQLite fails (disk full, corrupt file).
  // A new player with its first pair of tokens, in one transaction.
  void AddPlayer(const std::string& playerId, double now, const IssuedTokens& tokens);
  // An unspent token of that kind.
  std::optional<StoredToken> FindToken(const std::string& hash, TokenKind kind);
  // Spends the refresh token `hash` and stores `next` in its family (next.family is ignored).
  RefreshResult RotateRefreshToken(const std::string& hash, double now, IssuedTokens next);
  // Removes tokens past their expiry through the expiry index, in small batches so requests
  // wait at most one batch; answers how many went.
  size_t DeleteExpiredTokens(double now);
  // Keeps the better of the stored and the new score (an equal score keeps its earlier time);
  // a name, when given, replaces the player's name. Answers the stored best afterwards.
  StoredScore SubmitScore(const std::string& board, const std::string& playerId, double score,
                          const std::optional<std::string>& name);
  // Every stored best with its player's name, to build the ranks in memory at start.
  void ForEachScore(const std::function<void(const std::string& board, const std::string& playerId,
                                             const std::optional<std::string>& name, StoredScore)>& visit);
  int64_t EntryCount(const std::string& board);

 private:
  struct Connection;
  class Statement;
  class Reader;
  LeaderboardStore() = default;
  // Inside a write transaction, with writeMutex_ held.
  void InsertTokens(const std::string& playerId, const IssuedTokens& tokens);

  std::string path_;
  std::mutex writeMutex_;
  std::unique_ptr<Connection> writer_;
  int64_t lastSeq_ = 0;  // guarded by writeMutex_
  std::mutex readersMutex_;
  std::vector<std::unique_ptr<Connection>> idleReaders_;
};

}  // namespace engine::leaderboard
