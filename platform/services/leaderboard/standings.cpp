/*
 * Keeps two views of each board that must change together: a map from player to stored best, and a
 * tree sorted by that best. Entry finds the best in the map and asks the tree for its position,
 * while Page walks the tree from an offset. Put and SetName lock exclusively; Entry and Page share
 * the lock.
 */
#include "platform/services/leaderboard/standings.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <mutex>

namespace engine::leaderboard {
namespace {

// Besides settling ties, seq keeps the keys apart: the tree holds one entry per key, so two
// players with equal score and seq would collide.
struct RankOrder {
  bool operator()(const StoredScore& a, const StoredScore& b) const {
    if (a.score != b.score) return a.score > b.score;
    return a.seq < b.seq;
  }
};

// A balanced tree whose nodes count their subtrees: the k-th entry and an entry's position are
// found from the root down.
using RankTree = __gnu_pbds::tree<StoredScore, std::string, RankOrder, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;

}  // namespace

struct Standings::Board {
  RankTree order;
  std::unordered_map<std::string, StoredScore> byPlayer;
};

Standings::Standings() = default;
Standings::~Standings() = default;

void Standings::Put(const std::string& board, const std::string& playerId, StoredScore best) {
  std::unique_lock lock(mutex_);
  std::unique_ptr<Board>& b = boards_[board];
  if (!b) b = std::make_unique<Board>();
  const auto [it, added] = b->byPlayer.try_emplace(playerId, best);
  if (!added) {
    if (it->second.seq >= best.seq) return;
    // The tree finds the entry by its old best, so it must be erased before that best is
    // overwritten.
    b->order.erase(it->second);
    it->second = best;
  }
  b->order.insert({best, playerId});
}

void Standings::SetName(const std::string& playerId, const std::optional<std::string>& name) {
  std::unique_lock lock(mutex_);
  if (name)
    names_[playerId] = *name;
  else
    names_.erase(playerId);
}

// Takes no lock itself: Entry and Page call it with mutex_ already held, and a thread must not
// lock a shared_mutex twice.
std::optional<std::string> Standings::NameOf(const std::string& playerId) const {
  const auto it = names_.find(playerId);
  if (it == names_.end()) return std::nullopt;
  return it->second;
}

std::optional<StoredEntry> Standings::Entry(const std::string& board, const std::string& playerId) const {
  std::shared_lock lock(mutex_);
  const auto b = boards_.find(board);
  if (b == boards_.end()) return std::nullopt;
  const auto it = b->second->byPlayer.find(playerId);
  if (it == b->second->byPlayer.end()) return std::nullopt;
  // order_of_key counts the entries ahead of this key, so with two better ones the rank is 3.
  return StoredEntry{playerId, NameOf(playerId), static_cast<int>(b->second->order.order_of_key(it->second)) + 1,
                     it->second.score};
}

std::vector<StoredEntry> Standings::Page(const std::string& board, int limit, int offset) const {
  std::shared_lock lock(mutex_);
  std::vector<StoredEntry> page;
  const auto b = boards_.find(board);
  if (b == boards_.end() || offset < 0 || limit <= 0) return page;
  const RankTree& order = b->second->order;
  int rank = offset + 1;
  // An offset past the last entry starts at end() and gives an empty page; offset 20 with limit 10
  // gives ranks 21 to 30.
  for (auto it = order.find_by_order(static_cast<size_t>(offset)); it != order.end() && rank <= offset + limit;
       ++it, ++rank)
    page.push_back(StoredEntry{it->second, NameOf(it->second), rank, it->first.score});
  return page;
}

}  // namespace engine::leaderboard
