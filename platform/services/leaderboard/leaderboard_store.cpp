/*
 * Keeps players, token hashes and each player's best score per board in an SQLite file. Changes go
 * through one writer connection under writeMutex_, mostly inside a Transaction, while lookups
 * borrow a connection from a pool through Reader and so need not wait for that mutex. Statement
 * wraps the prepared statements each connection caches. Open must finish the schema work before
 * anything else runs, and it loads lastSeq_, the counter from which SubmitScore numbers improved
 * scores.
 */
#include "platform/services/leaderboard/leaderboard_store.h"

#include <sqlite3.h>

#include <stdexcept>
#include <tuple>
#include <unordered_map>

namespace engine::leaderboard {
namespace {

// synchronous=NORMAL in WAL mode: a commit is in the log file before it is acknowledged, so a
// killed process loses nothing; only a power cut may drop the last commits.
constexpr const char* kPragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=OFF;";

// Runs at every start and leaves existing tables as they are, which is why an older tokens table
// needs the upgrade below. The key on scores allows one row per player and board; seq orders equal
// scores, the earlier one first.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players(id TEXT PRIMARY KEY, name TEXT, created REAL NOT NULL);"
    "CREATE TABLE IF NOT EXISTS tokens(hash TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
    "  player_id TEXT NOT NULL REFERENCES players(id), expires REAL NOT NULL,"
    "  family TEXT NOT NULL DEFAULT '', spent INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, player_id TEXT NOT NULL REFERENCES players(id),"
    "  score REAL NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY(board, player_id));"
    "CREATE INDEX IF NOT EXISTS scores_rank ON scores(board, score DESC, seq ASC);";

// Databases from before token families: a player's old tokens become one family, so a replayed
// old refresh token revokes them all.
constexpr const char* kTokenFamilyUpgrade =
    "ALTER TABLE tokens ADD COLUMN family TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE tokens ADD COLUMN spent INTEGER NOT NULL DEFAULT 0;"
    "UPDATE tokens SET family = player_id;";

// Kept apart from the schema because tokens_family cannot be created until an older table has
// gained its family column. The first index serves the expiry sweep, the second the revocation of
// a family.
constexpr const char* kIndexes =
    "CREATE INDEX IF NOT EXISTS tokens_expiry ON tokens(expires);"
    "CREATE INDEX IF NOT EXISTS tokens_family ON tokens(family);";

constexpr int kExpiredBatch = 500;

void Execute(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // Copied before the free, since SQLite owns the message and the exception outlives it.
    const std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error("database: " + text);
  }
}

bool HasColumn(sqlite3* db, const char* table, const char* column) {
  sqlite3_stmt* stmt = nullptr;
  const std::string sql = std::string("PRAGMA table_info(") + table + ")";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
  bool found = false;
  while (!found && sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    found = name && std::string(name) == column;
  }
  sqlite3_finalize(stmt);
  return found;
}

sqlite3* OpenConnection(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  // No SQLite mutex: each connection is used by one thread at a time.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    // A failed open usually still yields a handle. It holds the error text, so the message is read
    // first and the handle closed after; closing null does nothing.
    error = "cannot open database '" + path + "': " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  // Waits up to 5 seconds for another connection's lock instead of failing at once.
  sqlite3_busy_timeout(db, 5000);
  return db;
}

}  // namespace

// A connection with its prepared statements, kept for its life: preparing costs more than most
// of the statements themselves.
struct LeaderboardStore::Connection {
  explicit Connection(sqlite3* handle) : db(handle) {}
  ~Connection() {
    // Statements go first: sqlite3_close refuses to close a connection that still has any.
    for (auto& [sql, stmt] : statements) sqlite3_finalize(stmt);
    sqlite3_close(db);
  }
  sqlite3* db;
  // Lookup compares addresses, not text. Pass only string literals: a temporary's address could
  // later hold different SQL and fetch the wrong statement.
  std::unordered_map<const char*, sqlite3_stmt*> statements;  // keyed by the SQL literal
};

// One use of a connection's prepared statement, reset on scope exit; Bind* take 1-based indices.
class LeaderboardStore::Statement {
 public:
  Statement(Connection& c, const char* sql) : db_(c.db) {
    // A first use inserts null here and the prepare fills it in. The handle is shared, so the same
    // literal must not be in use twice at once on one connection.
    sqlite3_stmt*& cached = c.statements[sql];
    if (!cached && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &cached, nullptr) != SQLITE_OK) {
      c.statements.erase(sql);
      Fail();
    }
    stmt_ = cached;
  }
  // Without the reset, a SELECT left on a row would keep its read snapshot open while the
  // connection sits in the pool. Clearing the bindings keeps old values out of the next use.
  ~Statement() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's string may go away before
    // Step.
    Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& Bind(int index, double value) {
    Check(sqlite3_bind_double(stmt_, index, value));
    return *this;
  }
  // Callers cast to int64_t explicitly; a plain int would be ambiguous between this overload and
  // the double one.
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
    // A write runs to completion in one call and returns false, so callers ignore the result;
    // failures throw instead.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail();
    return false;
  }
  // A NULL column reads as "", so use IsNull where the difference matters.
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

// A read connection borrowed from the pool for one call, opened when none is idle.
class LeaderboardStore::Reader {
 public:
  // The mutex covers only the pool, not the opening of a new connection, so a slow open does not
  // hold up other readers. The pool grows to the largest number of reads that ran at once.
  explicit Reader(LeaderboardStore& store) : store_(store) {
    {
      std::lock_guard lock(store_.readersMutex_);
      if (!store_.idleReaders_.empty()) {
        connection_ = std::move(store_.idleReaders_.back());
        store_.idleReaders_.pop_back();
      }
    }
    if (!connection_) {
      std::string error;
      sqlite3* db = OpenConnection(store_.path_, error);
      if (!db) throw std::runtime_error(error);
      connection_ = std::make_unique<Connection>(db);
      // SQLite then refuses writes on this connection, which keeps every change on the writer.
      Execute(db, "PRAGMA query_only=1;");
    }
  }
  ~Reader() {
    std::lock_guard lock(store_.readersMutex_);
    store_.idleReaders_.push_back(std::move(connection_));
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  Connection& connection() { return *connection_; }

 private:
  LeaderboardStore& store_;
  std::unique_ptr<Connection> connection_;
};

namespace {

// Rolls back unless committed, so a failure mid-way leaves the database as it was.
class Transaction {
 public:
  // IMMEDIATE takes the write lock at the start, so a transaction that reads first cannot fail
  // later when it tries to become a writer.
  explicit Transaction(sqlite3* db) : db_(db) { Execute(db_, "BEGIN IMMEDIATE"); }
  ~Transaction() {
    // Calls SQLite directly because Execute throws, which a destructor must not do.
    if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    Execute(db_, "COMMIT");
    // Set only after COMMIT succeeded; if it throws, the destructor still rolls back.
    done_ = true;
  }

 private:
  sqlite3* db_;
  bool done_ = false;
};

}  // namespace

std::unique_ptr<LeaderboardStore> LeaderboardStore::Open(const std::string& path, std::string& error) {
  sqlite3* db = OpenConnection(path, error);
  if (!db) return nullptr;
  std::unique_ptr<LeaderboardStore> store(new LeaderboardStore());
  store->path_ = path;
  store->writer_ = std::make_unique<Connection>(db);
  try {
    Execute(db, kPragmas);
    // Asked before kSchema, which creates the table. A new file gives false and needs no upgrade;
    // an older table without family is upgraded; a current one has the column and is skipped.
    const bool hadTokens = HasColumn(db, "tokens", "hash");
    Execute(db, kSchema);
    if (hadTokens && !HasColumn(db, "tokens", "family")) Execute(db, kTokenFamilyUpgrade);
    Execute(db, kIndexes);
    // Once at start, so no submit ever looks for the highest sequence number.
    Statement last(*store->writer_, "SELECT COALESCE(MAX(seq), 0) FROM scores");
    // An empty table gives 0, so the first score gets number 1.
    if (last.Step()) store->lastSeq_ = last.Int(0);
  } catch (const std::exception& e) {
    error = "cannot prepare database '" + path + "': " + e.what();
    return nullptr;
  }
  return store;
}

// Defined here because Connection is a complete type only in this file.
LeaderboardStore::~LeaderboardStore() = default;

// The player and both tokens are stored together or not at all. The name stays NULL until a submit
// brings one.
void LeaderboardStore::AddPlayer(const std::string& playerId, double now, const IssuedTokens& tokens) {
  std::lock_guard lock(writeMutex_);
  Connection& c = *writer_;
  Transaction transaction(c.db);
  Statement player(c, "INSERT INTO players(id, name, created) VALUES(?, NULL, ?)");
  player.Bind(1, playerId).Bind(2, now).Step();
  InsertTokens(playerId, tokens);
  transaction.Commit();
}

// Call with writeMutex_ held and a transaction open, or a failure could leave half a pair behind.
void LeaderboardStore::InsertTokens(const std::string& playerId, const IssuedTokens& tokens) {
  for (const auto& [hash, kind, expires] :
       {std::tuple{&tokens.accessHash, TokenKind::Access, tokens.accessExpiresAt},
        std::tuple{&tokens.refreshHash, TokenKind::Refresh, tokens.refreshExpiresAt}}) {
    // Created anew in each round, so the shared statement is reset before its second use.
    Statement token(*writer_, "INSERT INTO tokens(hash, kind, player_id, expires, family) VALUES(?, ?, ?, ?, ?)");
    token.Bind(1, *hash).Bind(2, int64_t(kind)).Bind(3, playerId).Bind(4, expires).Bind(5, tokens.family).Step();
  }
}

std::optional<StoredToken> LeaderboardStore::FindToken(const std::string& hash, TokenKind kind) {
  // Declared before the statement, so it is destroyed after it: the connection returns to the pool
  // only once its statement is reset.
  Reader reader(*this);
  Statement s(reader.connection(), "SELECT player_id, expires FROM tokens WHERE hash = ? AND kind = ? AND spent = 0");
  s.Bind(1, hash).Bind(2, int64_t(kind));
  if (!s.Step()) return std::nullopt;
  // Expiry is returned, not judged; the caller compares it with its clock.
  return StoredToken{s.Text(0), s.Double(1)};
}

// Trades a refresh token for a new pair in the same family. If R1 was traded for R2 and R1 turns
// up again, the whole family goes, R2 and its access tokens included. A normal renewal leaves the
// earlier access token valid until it expires.
RefreshResult LeaderboardStore::RotateRefreshToken(const std::string& hash, double now, IssuedTokens next) {
  std::lock_guard lock(writeMutex_);
  Connection& c = *writer_;
  Transaction transaction(c.db);
  RefreshResult result;
  Statement find(c, "SELECT player_id, expires, family, spent FROM tokens WHERE hash = ? AND kind = ?");
  find.Bind(1, hash).Bind(2, int64_t(TokenKind::Refresh));
  if (!find.Step()) return result;
  const std::string playerId = find.Text(0);
  const double expires = find.Double(1);
  next.family = find.Text(2);
  const bool spent = find.Int(3) != 0;
  // Tested before expiry, so replaying a token that is both spent and expired still revokes the
  // family.
  if (spent) {
    Statement revoke(c, "DELETE FROM tokens WHERE family = ?");
    revoke.Bind(1, next.family).Step();
    // The deletion has to be committed, or leaving the function would roll it back; the returns
    // for unknown and expired tokens changed nothing and may roll back.
    transaction.Commit();
    result.outcome = RefreshOutcome::Reused;
    return result;
  }
  if (expires <= now) {
    result.outcome = RefreshOutcome::Expired;
    return result;
  }
  // The spent token stays until it expires, so a second use is recognised as reuse.
  Statement spend(c, "UPDATE tokens SET spent = 1 WHERE hash = ?");
  spend.Bind(1, hash).Step();
  InsertTokens(playerId, next);
  transaction.Commit();
  result.outcome = RefreshOutcome::Renewed;
  result.playerId = playerId;
  return result;
}

// Deletes in batches and takes the lock anew for each, so other writes can get in between. With
// 1200 expired tokens the rounds remove 500, 500 and 200, and the short round ends the loop;
// exactly 500 cost one more round that removes none.
size_t LeaderboardStore::DeleteExpiredTokens(double now) {
  size_t removed = 0;
  for (;;) {
    std::lock_guard lock(writeMutex_);
    Statement s(*writer_, "DELETE FROM tokens WHERE rowid IN (SELECT rowid FROM tokens WHERE expires <= ? LIMIT ?)");
    s.Bind(1, now).Bind(2, int64_t(kExpiredBatch)).Step();
    // Read while the lock is held, before another write on this connection replaces the count.
    const int changed = sqlite3_changes(writer_->db);
    removed += static_cast<size_t>(changed);
    if (changed < kExpiredBatch) return removed;
  }
}

StoredScore LeaderboardStore::SubmitScore(const std::string& board, const std::string& playerId, double score,
                                          const std::optional<std::string>& name) {
  std::lock_guard lock(writeMutex_);
  Connection& c = *writer_;
  Transaction transaction(c.db);
  // The new name is kept even when the score turns out to be no improvement.
  if (name) {
    Statement rename(c, "UPDATE players SET name = ? WHERE id = ?");
    rename.Bind(1, *name).Bind(2, playerId).Step();
  }
  // A better score takes a new sequence number.
  Statement upsert(c,
                   "INSERT INTO scores(board, player_id, score, seq) VALUES(?1, ?2, ?3, ?4)"
                   " ON CONFLICT(board, player_id) DO UPDATE SET score = excluded.score, seq = excluded.seq"
                   " WHERE excluded.score > scores.score");
  // Suppose the row holds 80 with seq 5 and lastSeq_ is 9. Submitting 60 or 80 leaves the row
  // alone and returns 80 with seq 5; submitting 90 stores and returns 90 with seq 10.
  upsert.Bind(1, board).Bind(2, playerId).Bind(3, score).Bind(4, lastSeq_ + 1).Step();
  Statement best(c, "SELECT score, seq FROM scores WHERE board = ? AND player_id = ?");
  best.Bind(1, board).Bind(2, playerId);
  if (!best.Step()) throw std::runtime_error("database: the entry just written is missing");
  const StoredScore stored{best.Double(0), best.Int(1)};
  transaction.Commit();
  // Advanced only after the commit and only if the number was used, so failed or lower submits
  // consume none.
  if (stored.seq > lastSeq_) lastSeq_ = stored.seq;
  return stored;
}

// Rows come in no set order, and the join skips a score without a player row. The pooled
// connection stays borrowed until the last visit returns.
void LeaderboardStore::ForEachScore(const std::function<void(const std::string&, const std::string&,
                                                             const std::optional<std::string>&, StoredScore)>& visit) {
  Reader reader(*this);
  Statement s(reader.connection(),
              "SELECT s.board, s.player_id, p.name, s.score, s.seq FROM scores s JOIN players p ON p.id = s.player_id");
  while (s.Step()) {
    std::optional<std::string> name;
    if (!s.IsNull(2)) name = s.Text(2);
    visit(s.Text(0), s.Text(1), name, StoredScore{s.Double(3), s.Int(4)});
  }
}

int64_t LeaderboardStore::EntryCount(const std::string& board) {
  Reader reader(*this);
  Statement s(reader.connection(), "SELECT COUNT(*) FROM scores WHERE board = ?");
  s.Bind(1, board);
  return s.Step() ? s.Int(0) : 0;
}

}  // namespace engine::leaderboard
