// The leaderboard service's answers, driven without HTTP on a fake clock.
#include "platform/services/leaderboard/leaderboard_service.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/data/json.h"
#include "platform/services/leaderboard/sha256.h"
#include "tests/platform/engine/data/temporary_folder.h"

namespace engine::leaderboard {
namespace {

using Json = json::Json;

// Answers of every status are expected to be JSON, so refusals go through here as well.
Json Body(const ServiceResponse& r) {
  Json j;
  EXPECT_TRUE(json::Parse(r.body, j)) << r.body;
  return j;
}

class LeaderboardServiceTest : public ::testing::Test {
 protected:
  LeaderboardServiceTest() {
    clock_.Advance(1.8e9);  // seconds since the epoch, like the real clock
    std::string error;
    // The constructor can only use EXPECT here, because a fatal assertion returns from its
    // function and gtest does not allow that in constructors.
    store_ = LeaderboardStore::Open((folder_.path() / "board.db").string(), error);
    EXPECT_TRUE(store_) << error;
    // Access tokens live 60 s and refresh tokens 600 s, so advancing the clock by 61 s outdates
    // the first kind and leaves the second valid.
    limits_.accessTokenSeconds = 60;
    limits_.refreshTokenSeconds = 600;
    limits_.boards = {"Zorp_Leaderboard", "Other"};
    // The limits are handed over here, so a test that changes them has to build a new service.
    // Building one on the same store also stands for a restart.
    service_ = std::make_unique<LeaderboardService>(*store_, clock_, limits_);
  }

  ServiceResponse Call(std::string method, std::string path, std::string body = {}, std::string token = {},
                       std::map<std::string, std::string> query = {}) {
    // The empty braces are the authorization, which is filled in below only when a token was
    // given. The peer address is not set here, so a test that needs one builds its own request.
    ServiceRequest r{std::move(method), std::move(path), std::move(query), {}, std::move(body)};
    if (!token.empty()) r.authorization = "Bearer " + token;
    return service_->Handle(r);
  }
  // Signs a new player in; answers {playerId, accessToken, refreshToken}.
  Json SignIn() {
    const ServiceResponse r = Call("POST", "/v1/auth/anonymous");
    EXPECT_EQ(r.status, 200) << r.body;
    return Body(r);
  }
  // Sends the body as it is given, so tests can pass bad names or scores as well as good ones.
  ServiceResponse Submit(const Json& player, const Json& body, const std::string& board = "Zorp_Leaderboard") {
    return Call("POST", "/v1/leaderboards/" + board + "/scores", json::Dump(body), player["accessToken"]);
  }
  Json Top(const Json& player, int limit = 10, int offset = 0) {
    const ServiceResponse r = Call("GET", "/v1/leaderboards/Zorp_Leaderboard/scores", {}, player["accessToken"],
                                   {{"limit", std::to_string(limit)}, {"offset", std::to_string(offset)}});
    EXPECT_EQ(r.status, 200) << r.body;
    return Body(r)["results"];
  }

  // Members are destroyed in reverse order: the service goes before the store and the clock it was
  // built on, and the folder with the database file goes last.
  testing::TemporaryFolder folder_;
  FakeClock clock_;
  LeaderboardLimits limits_;
  std::unique_ptr<LeaderboardStore> store_;
  std::unique_ptr<LeaderboardService> service_;
};

TEST_F(LeaderboardServiceTest, SignInGivesDistinct256BitTokensAndStoresOnlyTheirHashes) {
  const Json a = SignIn();
  const Json b = SignIn();
  for (const Json* p : {&a, &b}) {
    EXPECT_EQ((*p)["accessToken"].get<std::string>().size(), 64u) << "32 bytes in hex";
    EXPECT_EQ((*p)["refreshToken"].get<std::string>().size(), 64u);
    EXPECT_EQ((*p)["expiresIn"].get<double>(), 60.0);
  }
  EXPECT_NE(a["accessToken"], b["accessToken"]);
  EXPECT_NE(a["playerId"], b["playerId"]);
  const std::string access = a["accessToken"];
  // The two lookups belong together: the first alone would also pass if no token had been stored
  // at all. The store is searched by the hash of a token, so the token itself finds nothing.
  EXPECT_FALSE(store_->FindToken(access, TokenKind::Access)) << "the token itself is not stored";
  EXPECT_TRUE(store_->FindToken(Sha256Hex(access), TokenKind::Access));
  EXPECT_EQ(Call("GET", "/health").body, R"({"status":"ok"})");
}

TEST_F(LeaderboardServiceTest, ScoresRankDescendingEarlierFirstOnTiesAndKeepTheBest) {
  std::vector<Json> players;
  for (int i = 0; i < 4; ++i) players.push_back(SignIn());
  // Players 0 and 2 tie on 5. The clock is not advanced between the submissions, so their order
  // cannot depend on different times.
  const double scores[] = {5, 9, 5, 7};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Submit(players[i], {{"score", scores[i]}}).status, 200);
  // A worse score is ignored; an equal one keeps its earlier place; a better one moves up.
  EXPECT_EQ(Body(Submit(players[1], {{"score", 3}}))["score"], 9.0);
  // Only 9 and 7 are ahead, which makes rank 3. If the repeated 5 had counted as a new entry,
  // player 2 would have moved ahead and this would be 4.
  EXPECT_EQ(Body(Submit(players[0], {{"score", 5}}))["rank"], 3);
  const Json top = Top(players[0]);
  ASSERT_EQ(top.size(), 4u);
  // Pairs of player index and score, from the top of the board down.
  const std::vector<std::pair<int, double>> expected = {{1, 9}, {3, 7}, {0, 5}, {2, 5}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(top[i]["playerId"], players[expected[i].first]["playerId"]) << i;
    EXPECT_EQ(top[i]["score"], expected[i].second);
    EXPECT_EQ(top[i]["rank"], int(i) + 1);
    EXPECT_TRUE(top[i]["playerName"].is_null());
  }
  // A limit of 2 and an offset of 2 skip the first two of the four entries and give ranks 3 and 4.
  const Json page = Top(players[0], 2, 2);
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[0]["rank"], 3) << "ranks count from the board's top, not the page's";
  EXPECT_EQ(Body(Submit(players[2], {{"score", 10}}))["rank"], 1);
  EXPECT_EQ(store_->EntryCount("Other"), 0) << "boards are separate";
}

TEST_F(LeaderboardServiceTest, ExpiredAccessTokenIsToldApartAndRefreshRotatesTheTokens) {
  const Json player = SignIn();
  const Json bystander = SignIn();
  // One second past the access token's 60 s, but well within the 600 s of the refresh token.
  clock_.Advance(61);
  const ServiceResponse expired = Submit(player, {{"score", 1}});
  EXPECT_EQ(expired.status, 401);
  EXPECT_EQ(Body(expired)["kind"], "token_expired");

  // The request is kept so that exactly the same token can be sent again after it has been spent.
  const Json refresh = {{"refreshToken", player["refreshToken"]}};
  const ServiceResponse renewed = Call("POST", "/v1/auth/refresh", json::Dump(refresh));
  ASSERT_EQ(renewed.status, 200) << renewed.body;
  const Json fresh = Body(renewed);
  EXPECT_EQ(fresh["playerId"], player["playerId"]) << "the same player";
  EXPECT_EQ(Submit(fresh, {{"score", 1}}).status, 200);
  EXPECT_EQ(Call("POST", "/v1/auth/refresh", json::Dump(refresh)).status, 401) << "a refresh token works once";

  // The bystander's token is now 61 + 601 = 662 s old, past its 600 s. It was never used, so the
  // answer is about its age and not about reuse.
  clock_.Advance(601);
  const ServiceResponse late =
      Call("POST", "/v1/auth/refresh", json::Dump(Json{{"refreshToken", bystander["refreshToken"]}}));
  EXPECT_EQ(Body(late)["kind"], "token_expired");
}

TEST_F(LeaderboardServiceTest, ReusingASpentRefreshTokenRevokesEverythingIssuedFromIt) {
  const Json player = SignIn();
  const Json other = SignIn();
  auto refresh = [&](const Json& tokens) {
    return Call("POST", "/v1/auth/refresh", json::Dump(Json{{"refreshToken", tokens["refreshToken"]}}));
  };
  // Each renewal spends one refresh token, so the chain runs player, second, third, and only the
  // third one's refresh token is still unspent.
  const Json second = Body(refresh(player));
  const Json third = Body(refresh(second));
  ASSERT_TRUE(third.contains("accessToken")) << "rotation works twice in a row";
  EXPECT_EQ(Submit(third, {{"score", 2}}).status, 200);

  // The clock stands still throughout this test, so the refusals below come from the revocation
  // and not from tokens running out.
  const ServiceResponse reuse = refresh(second);  // a stolen copy, used after its owner moved on
  EXPECT_EQ(reuse.status, 401);
  EXPECT_EQ(Body(reuse)["kind"], "unauthorized");
  EXPECT_EQ(Submit(third, {{"score", 3}}).status, 401) << "the newest access token is revoked";
  EXPECT_EQ(refresh(third).status, 401) << "and so is the newest refresh token";
  EXPECT_EQ(Submit(player, {{"score", 3}}).status, 401) << "and the first access token";
  EXPECT_EQ(Submit(other, {{"score", 3}}).status, 200) << "another player's family is untouched";
}

TEST_F(LeaderboardServiceTest, SignUpsAreLimitedPerAddressAndRefill) {
  limits_.signUpsPerMinute = 3;
  // The service is rebuilt because the fixture made the first one before this limit was set.
  service_ = std::make_unique<LeaderboardService>(*store_, clock_, limits_);
  // Builds the request by hand because the limit counts by peer address, which Call leaves unset.
  auto signUp = [&](const std::string& peer) {
    ServiceRequest r;
    r.method = "POST";
    r.path = "/v1/auth/anonymous";
    r.peer = peer;
    return service_->Handle(r);
  };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(signUp("10.0.0.1").status, 200) << "a burst up to the allowance passes";
  const ServiceResponse refused = signUp("10.0.0.1");
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(Body(refused)["kind"], "rate_limited");
  // Checked with ASSERT because the next line indexes the list.
  ASSERT_EQ(refused.headers.size(), 1u);
  // Three a minute means one every 60 / 3 = 20 s, and no time has passed on the fake clock since
  // the burst.
  EXPECT_EQ(refused.headers[0], (std::pair<std::string, std::string>{"Retry-After", "20"}));
  EXPECT_EQ(signUp("10.0.0.2").status, 200) << "other addresses have their own allowance";
  // Twenty seconds earn back exactly one sign-up, so the next one passes and the one after it is
  // refused again.
  clock_.Advance(20);
  EXPECT_EQ(signUp("10.0.0.1").status, 200) << "one sign-up every 20 s once the burst is spent";
  EXPECT_EQ(signUp("10.0.0.1").status, 429);
}

TEST_F(LeaderboardServiceTest, ExpiredTokensGoOnTheSweepNotOnARequest) {
  const Json old = SignIn();
  const std::string hash = Sha256Hex(old["accessToken"].get<std::string>());
  clock_.Advance(61);
  SignIn();
  // The lookup still finds a token that has run out, so its result tells whether the row is there
  // and not whether the token is valid.
  EXPECT_TRUE(store_->FindToken(hash, TokenKind::Access)) << "a sign-up does not clean up";
  service_->Sweep();
  EXPECT_FALSE(store_->FindToken(hash, TokenKind::Access));
  EXPECT_EQ(Call("POST", "/v1/auth/refresh", json::Dump(Json{{"refreshToken", old["refreshToken"]}})).status, 200)
      << "the refresh token lives longer and stays";
}

TEST_F(LeaderboardServiceTest, NamesThatCleanToNothingAreRefusedAndHeadAnswersHealth) {
  const Json player = SignIn();
  // The names are empty, spaces, control characters and an ideographic space. A name that is sent
  // but cleans to nothing is an error, while leaving the name out, as other tests do, is fine.
  for (const char* name : {"", "   ", "\x01\x02", "\xe3\x80\x80"}) {
    const ServiceResponse r = Submit(player, {{"score", 4}, {"playerName", name}});
    EXPECT_EQ(r.status, 400) << name;
    EXPECT_EQ(Body(r)["kind"], "bad_request");
  }
  // The refusal covers the whole submission: the valid score of 4 is not kept without its name.
  EXPECT_TRUE(Top(player).empty()) << "nothing was stored";
  EXPECT_EQ(Call("HEAD", "/health").status, 200);
}

TEST_F(LeaderboardServiceTest, RanksAndDeepPagesHoldOnALargeBoardAndAfterARestart) {
  // Many entries written straight to the store, as a long-lived board would hold.
  constexpr int kEntries = 3000;
  // The scores run from 0 to 999 three times, so each score is held by three players. The token
  // texts contain the player's id and so differ from player to player.
  for (int i = 0; i < kEntries; ++i) {
    const std::string id = "p" + std::to_string(i);
    store_->AddPlayer(id, 0, IssuedTokens{id, "access " + id, 0, "refresh " + id, 0});
    store_->SubmitScore("Zorp_Leaderboard", id, i % 1000, std::nullopt);
  }
  // The entries went past the running service, so a new one is built to pick them up from the
  // store.
  service_ = std::make_unique<LeaderboardService>(*store_, clock_, limits_);  // reads the board at start
  const Json player = SignIn();
  const ServiceResponse mine = Submit(player, {{"score", 500}, {"playerName", "Mid"}});
  // Three entries for each of the 499 higher scores, then the three earlier 500s.
  EXPECT_EQ(Body(mine)["rank"], 3 * 499 + 3 + 1);
  // The board now holds 3001 entries, so an offset of 2998 leaves three, ranks 2999 to 3001. They
  // are the players with score 0: p0, p1000 and p2000.
  const Json page = Top(player, 5, 2998);
  ASSERT_EQ(page.size(), 3u) << "the page stops at the board's end";
  for (size_t i = 0; i < page.size(); ++i) {
    EXPECT_EQ(page[i]["rank"], 2999 + int(i));
    EXPECT_EQ(page[i]["score"], 0.0) << "the bottom of the board";
  }
  EXPECT_EQ(page[0]["playerId"], "p0") << "earliest first among equal scores";
  // An offset equal to the number of entries gives an empty page and not an error.
  EXPECT_TRUE(Top(player, 5, 3001).empty());
  service_ = std::make_unique<LeaderboardService>(*store_, clock_, limits_);
  // The offset counts from zero: 3 * 499 + 3 = 1500 entries are ahead, so this page starts at the
  // one with rank 1501.
  const Json again = Top(player, 1, 3 * 499 + 3);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]["playerName"], "Mid") << "names and places are read back";
  EXPECT_EQ(again[0]["rank"], 3 * 499 + 4);
}

TEST_F(LeaderboardServiceTest, UntrustedInputIsRefusedWithJsonAndChangesNothing) {
  const Json player = SignIn();
  // The refused submissions below mostly carry 50, which would replace this 4 if one of them got
  // through, so the check at the end would notice.
  EXPECT_EQ(Submit(player, {{"score", 4}}).status, 200);
  const std::string board = "/v1/leaderboards/Zorp_Leaderboard/scores";
  const std::string token = player["accessToken"];
  struct Case {
    const char* what;
    // The values in the braces of each case are the method, path, query, authorization and body,
    // in that order.
    ServiceRequest request;
    int status;
    const char* kind;
  };
  // One byte over the limit. Spaces alone are not valid JSON either, so an answer of 413 instead
  // of 400 shows that the size is judged before the text is parsed.
  const std::string huge(limits_.maxBodyBytes + 1, ' ');
  const std::vector<Case> cases = {
      {"no token", {"POST", board, {}, "", R"({"score":50})"}, 401, "unauthorized"},
      {"unknown token", {"POST", board, {}, "Bearer 00", R"({"score":50})"}, 401, "unauthorized"},
      {"not bearer", {"POST", board, {}, token, R"({"score":50})"}, 401, "unauthorized"},
      {"not json", {"POST", board, {}, "Bearer " + token, "{score: 50"}, 400, "bad_request"},
      {"not an object", {"POST", board, {}, "Bearer " + token, "[50]"}, 400, "bad_request"},
      {"text score", {"POST", board, {}, "Bearer " + token, R"({"score":"50"})"}, 400, "bad_request"},
      {"negative", {"POST", board, {}, "Bearer " + token, R"({"score":-1})"}, 400, "bad_request"},
      {"too high", {"POST", board, {}, "Bearer " + token, R"({"score":1e300})"}, 400, "bad_request"},
      {"name not text", {"POST", board, {}, "Bearer " + token, R"({"score":50,"playerName":7})"}, 400, "bad_request"},
      {"body too big", {"POST", board, {}, "Bearer " + token, huge}, 413, "payload_too_large"},
      {"unknown board", {"POST", "/v1/leaderboards/x'; DROP TABLE scores;--/scores", {}, "Bearer " + token, R"({"score":50})"}, 404, "not_found"},
      {"board not configured", {"GET", "/v1/leaderboards/Secret/scores", {}, "Bearer " + token, ""}, 404, "not_found"},
      {"limit zero", {"GET", board, {{"limit", "0"}}, "Bearer " + token, ""}, 400, "bad_request"},
      {"limit huge", {"GET", board, {{"limit", "1000"}}, "Bearer " + token, ""}, 400, "bad_request"},
      {"limit text", {"GET", board, {{"limit", "10 OR 1=1"}}, "Bearer " + token, ""}, 400, "bad_request"},
      {"offset negative", {"GET", board, {{"offset", "-5"}}, "Bearer " + token, ""}, 400, "bad_request"},
      {"wrong method", {"DELETE", board, {}, "Bearer " + token, ""}, 405, "method_not_allowed"},
      {"unknown path", {"GET", "/v1/admin", {}, "", ""}, 404, "not_found"},
      {"refresh without token", {"POST", "/v1/auth/refresh", {}, "", "{}"}, 400, "bad_request"},
  };
  for (const Case& c : cases) {
    const ServiceResponse r = service_->Handle(c.request);
    EXPECT_EQ(r.status, c.status) << c.what;
    const Json body = Body(r);
    EXPECT_EQ(body["status"], c.status) << c.what;
    EXPECT_EQ(body["kind"], c.kind) << c.what;
    // The message only has to be text; clients can tell errors apart by kind, and the wording may
    // change.
    EXPECT_TRUE(body["message"].is_string()) << c.what;
  }
  const Json top = Top(player);
  // Still the one entry from the start, with its score unchanged.
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0]["score"], 4.0);
}

TEST(CleanPlayerName, DropsControlsTrimsAndCutsOnCharacterBoundaries) {
  struct Case {
    std::string raw;
    std::optional<std::string> cleaned;
  };
  // Some literals are split because a hex escape takes in all the hex digits that follow it:
  // without the split, the "e" of "Zed" would become part of the escape before it.
  const std::vector<Case> cases = {
      {"Zed", "Zed"},
      {"  Zed \t", "Zed"},
      {"Z\x01" "e\x7f" "d\n", "Zed"},
      {"a\xc2\x85" "b", "ab"},                        // C1 control (NEL)
      {"\xe3\x80\x80" "Zo\xe3\x80\x80", "Zo"},        // ideographic spaces trimmed
      {"", std::nullopt},
      {" \x02 ", std::nullopt},
      {"\xff" "A", "\xef\xbf\xbd" "A"},              // ill-formed bytes become U+FFFD
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},  // 5 x e-acute -> 4
      {"abc d", "abc"},                               // cut, then trimmed again
  };
  // The limit of 4 counts characters, not bytes: five e-acutes take 10 bytes and are cut to four,
  // which take 8. "abc d" is first cut to "abc " and then loses the space that the cut left at its
  // end.
  for (const Case& c : cases) EXPECT_EQ(CleanPlayerName(c.raw, 4), c.cleaned) << c.raw;
}

TEST(Sha256, MatchesTheStandardVectors) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // These 56 bytes leave no room in a 64-byte block for the padding byte and the 8-byte length (56
  // + 1 + 8 = 65), so the padding has to spill into a second block.
  EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // A million bytes fill exactly 15625 blocks of 64, so the padding gets a block of its own, and
  // the state is carried through a long run of blocks.
  EXPECT_EQ(Sha256Hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

}  // namespace
}  // namespace engine::leaderboard
