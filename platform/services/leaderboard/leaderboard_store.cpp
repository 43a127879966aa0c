#include "platform/services/leaderboard/leaderboard_store.h"

#include <sqlite3.h>

#include <stdexcept>

namespace engine::leaderboard {
namespace {

constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "CREATE TABLE IF NOT EXISTS players(id TEXT PRIMARY KEY, name TEXT, created REAL NOT NULL);"
    "CREATE TABLE IF NOT EXISTS tokens(hash TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
    "  player_id TEXT NOT NULL REFERENCES players(id), expires REAL NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, player_id TEXT NOT NULL REFERENCES players(id),"
    "  score REAL NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY(board, player_id));"
    "CREATE INDEX IF NOT EXISTS scores_rank ON scores(board, score DESC, seq ASC);";

// One prepared statement, finalised on scope exit; Bind* take 1-based indices.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail();
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const std::string& text) {
    Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& Bind(int index, double value) {
    Check(sqlite3_bind_double(stmt_, index, value));
    return *this;
  }
  Statement& Bind(int index, int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
  }
  Statement& BindNull(int index) {
    Check(sqlite3_bind_null(stmt_, index));
    return *this;
  }
  // True while a row is available.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail();
    return false;
  }
  std::string Text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
  double Double(int column) const { return sqlite3_column_double(stmt_, column); }
  int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

 private:
  void Check(int rc) const {
    if (rc != SQLITE_OK) Fail();
  }
  [[noreturn]] void Fail() const { throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_)); }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

void Execute(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error("database: " + text);
  }
}

// Rolls back unless committed, so a failure mid-way leaves the database as it was.
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) { Execute(db_, "BEGIN IMMEDIATE"); }
  ~Transaction() {
    if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    Execute(db_, "COMMIT");
    done_ = true;
  }

 private:
  sqlite3* db_;
  bool done_ = false;
};

StoredEntry ReadEntry(const Statement& s) {
  StoredEntry e;
  e.playerId = s.Text(0);
  if (!s.IsNull(1)) e.playerName = s.Text(1);
  e.score = s.Double(2);
  e.rank = static_cast<int>(s.Int(3));
  return e;
}

}  // namespace

std::unique_ptr<LeaderboardStore> LeaderboardStore::Open(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    error = "cannot open database '" + path + "': " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 5000);
  try {
    Execute(db, kSchema);
  } catch (const std::exception& e) {
    error = "cannot prepare database '" + path + "': " + e.what();
    sqlite3_close(db);
    return nullptr;
  }
  return std::unique_ptr<LeaderboardStore>(new LeaderboardStore(db));
}

LeaderboardStore::~LeaderboardStore() { sqlite3_close(db_); }

void LeaderboardStore::AddPlayer(const std::string& playerId, double now) {
  Statement s(db_, "INSERT INTO players(id, name, created) VALUES(?, NULL, ?)");
  s.Bind(1, playerId).Bind(2, now).Step();
}

void LeaderboardStore::AddToken(const std::string& hash, TokenKind kind, const std::string& playerId,
                                double expiresAt) {
  Statement s(db_, "INSERT INTO tokens(hash, kind, player_id, expires) VALUES(?, ?, ?, ?)");
  s.Bind(1, hash).Bind(2, int64_t(kind)).Bind(3, playerId).Bind(4, expiresAt).Step();
}

std::optional<StoredToken> LeaderboardStore::FindToken(const std::string& hash, TokenKind kind) {
  Statement s(db_, "SELECT player_id, expires FROM tokens WHERE hash = ? AND kind = ?");
  s.Bind(1, hash).Bind(2, int64_t(kind));
  if (!s.Step()) return std::nullopt;
  return StoredToken{s.Text(0), s.Double(1)};
}

void LeaderboardStore::DeleteToken(const std::string& hash) {
  Statement s(db_, "DELETE FROM tokens WHERE hash = ?");
  s.Bind(1, hash).Step();
}

void LeaderboardStore::DeleteExpiredTokens(double now) {
  Statement s(db_, "DELETE FROM tokens WHERE expires <= ?");
  s.Bind(1, now).Step();
}

StoredEntry LeaderboardStore::SubmitScore(const std::string& board, const std::string& playerId, double score,
                                          const std::optional<std::string>& name) {
  Transaction transaction(db_);
  if (name) {
    Statement rename(db_, "UPDATE players SET name = ? WHERE id = ?");
    rename.Bind(1, *name).Bind(2, playerId).Step();
  }
  // seq orders equal scores by when they were reached; a better score takes a new one.
  Statement upsert(db_,
                   "INSERT INTO scores(board, player_id, score, seq)"
                   " VALUES(?1, ?2, ?3, (SELECT COALESCE(MAX(seq), 0) + 1 FROM scores))"
                   " ON CONFLICT(board, player_id) DO UPDATE SET score = excluded.score, seq = excluded.seq"
                   " WHERE excluded.score > scores.score");
  upsert.Bind(1, board).Bind(2, playerId).Bind(3, score).Step();
  StoredEntry entry = EntryOf(board, playerId);
  transaction.Commit();
  return entry;
}

StoredEntry LeaderboardStore::EntryOf(const std::string& board, const std::string& playerId) {
  Statement s(db_,
              "SELECT s.player_id, p.name, s.score,"
              " (SELECT COUNT(*) FROM scores o WHERE o.board = s.board AND"
              "   (o.score > s.score OR (o.score = s.score AND o.seq < s.seq))) + 1"
              " FROM scores s JOIN players p ON p.id = s.player_id WHERE s.board = ? AND s.player_id = ?");
  s.Bind(1, board).Bind(2, playerId);
  if (!s.Step()) throw std::runtime_error("database: the entry just written is missing");
  return ReadEntry(s);
}

std::vector<StoredEntry> LeaderboardStore::TopScores(const std::string& board, int limit, int offset) {
  Statement s(db_,
              "SELECT s.player_id, p.name, s.score, ROW_NUMBER() OVER (ORDER BY s.score DESC, s.seq ASC)"
              " FROM scores s JOIN players p ON p.id = s.player_id WHERE s.board = ?"
              " ORDER BY s.score DESC, s.seq ASC LIMIT ? OFFSET ?");
  s.Bind(1, board).Bind(2, int64_t(limit)).Bind(3, int64_t(offset));
  std::vector<StoredEntry> entries;
  while (s.Step()) entries.push_back(ReadEntry(s));
  return entries;
}

int64_t LeaderboardStore::EntryCount(const std::string& board) {
  Statement s(db_, "SELECT COUNT(*) FROM scores WHERE board = ?");
  s.Bind(1, board);
  return s.Step() ? s.Int(0) : 0;
}

}  // namespace engine::leaderboard
