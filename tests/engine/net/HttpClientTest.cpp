/*
 * Exercises HttpClient from send to callback against a local loopback server. Transfers proceed
 * while the test thread does other work, and a finished response waits in MainThreadQueue until
 * the test pumps that queue, so callbacks run on the test thread. Most tests capture locals by
 * reference in a callback and pump until the callback has filled them. The client and the queue
 * are shared by the whole process, so both are reset after each test.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "engine/core/AppName.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::MainThreadQueue;
using Clock = std::chrono::steady_clock;

namespace {

// Whether a failure reason speaks of a time-out (curl words it differently
// for connecting and for transfers).
bool mentionsTimeout(std::string error) {
    for (char& c : error) {
        // The cast to unsigned char matters because tolower is undefined for negative values other
        // than EOF, which a plain char can hold.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return error.find("timed out") != std::string::npos || error.find("timeout") != std::string::npos;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the main-thread queue, as the frame loop would, until done() holds or
// the time is up. Returns done().
bool pumpUntil(const std::function<bool()>& done, double seconds = 10) {
    auto start = Clock::now();
    // The condition is tested before the first pump, so one that already holds returns at once
    // without running queued work.
    while (!done() && secondsSince(start) < seconds) {
        MainThreadQueue::getInstance()->runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more because the last pump may have met the condition just as the time ran out.
    return done();
}

// What one callback saw.
struct Seen {
    // Empty until the callback has run, so it also serves as the flag that tests wait on.
    std::optional<HttpResponse> response;
    std::thread::id thread;
    double after = 0;  // seconds from sending
};

class HttpClientTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The client goes first so that it can queue nothing more; clearing then drops callbacks
        // that are already waiting. Those may refer to locals of the finished test, so they must
        // not run later.
        HttpClient::destroyInstance();
        MainThreadQueue::getInstance()->clear();
    }

    // Sends a GET for url and records its response into seen.
    void get(const std::string& url, Seen& seen, const std::string& tag = "") {
        auto start = Clock::now();
        // seen is captured by reference and has to outlive the callback, while start is copied
        // because it ends with this function.
        HttpRequest request(url, [&seen, start](const HttpResponse& r) {
            seen.response = r;
            seen.thread = std::this_thread::get_id();
            seen.after = secondsSince(start);
        });
        request.setTag(tag);
        HttpClient::getInstance()->send(request);
    }

    // Sends a GET and waits for its response.
    HttpResponse fetch(const std::string& url) {
        Seen seen;
        get(url, seen);
        EXPECT_TRUE(pumpUntil([&] { return seen.response.has_value(); })) << url;
        return seen.response.value_or(HttpResponse(url, "", false, -1, {}, "no callback"));
    }

    LoopbackServer server_;
};

TEST_F(HttpClientTest, SuccessCarriesStatusAndBodyBytesToTheMainThread) {
    Seen seen;
    get(server_.url("/ok"), seen, "ad");
    ASSERT_TRUE(server_.waitForRequests(1, 5));
    // The server has the request by now; the pause gives its answer time to come back, so that the
    // missing callback below means something.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(seen.response.has_value());  // nothing runs until the queue is pumped

    ASSERT_TRUE(pumpUntil([&] { return seen.response.has_value(); }));
    const HttpResponse& r = *seen.response;
    EXPECT_EQ(seen.thread, std::this_thread::get_id());
    EXPECT_TRUE(r.isSucceeded());
    EXPECT_EQ(r.getStatusCode(), 200);
    EXPECT_EQ(r.getBody(), (std::vector<char>{'h', 'e', 'l', 'l', 'o', '\0', 'w', 'o', 'r', 'l', 'd'}));
    // The 11-byte body has a zero byte after "hello". getBody keeps all of it, while the text ends
    // before the zero.
    EXPECT_EQ(r.getBodyText(), "hello");
    EXPECT_EQ(r.getError(), "");
    EXPECT_EQ(r.getTag(), "ad");
    EXPECT_EQ(r.getUrl(), server_.url("/ok"));
    EXPECT_EQ(server_.requests(), (std::vector<std::string>{"GET /ok HTTP/1.1"}));
}

TEST_F(HttpClientTest, RequestsNameTheApplicationAsTheirUserAgent) {
    ASSERT_TRUE(engine::setApplicationName("puzzle-app"));
    EXPECT_EQ(fetch(server_.url("/agent")).getBodyText(), "puzzle-app");
}

TEST_F(HttpClientTest, BodiesOfEverySizeArriveWhole) {
    HttpResponse big = fetch(server_.url("/big"));
    EXPECT_TRUE(big.isSucceeded());
    std::string expected = LoopbackServer::bigBody();
    EXPECT_TRUE(big.getBody() == std::vector<char>(expected.begin(), expected.end()));

    HttpResponse empty = fetch(server_.url("/empty"));
    EXPECT_TRUE(empty.isSucceeded());
    EXPECT_TRUE(empty.getBody().empty());
    EXPECT_EQ(empty.getBodyText(), "");

    HttpResponse moved = fetch(server_.url("/redirect"));
    EXPECT_TRUE(moved.isSucceeded());
    // The body is that of the redirect's target, so the client followed it and reported only the
    // final answer.
    EXPECT_EQ(moved.getBodyText(), "hello");
}

TEST_F(HttpClientTest, ABodyOverTheLimitFailsWithoutBeingKept) {
    HttpClient* client = HttpClient::getInstance();
    EXPECT_EQ(client->getMaxBodySize(), size_t{16} * 1024 * 1024);
    const std::string limit = std::to_string(HttpClient::kDefaultMaxBodySize);
    // The limit is inclusive: 16777216 bytes must pass and 16777217 must fail, whether or not the
    // length is declared up front.
    const std::string over = std::to_string(HttpClient::kDefaultMaxBodySize + 1);
    struct Case {
        std::string path;
        bool succeeds;
    };
    const std::vector<Case> cases = {
        {"/sized/" + limit, true},   // exactly the limit, declared
        {"/stream/" + limit, true},  // exactly the limit, streamed
        {"/sized/" + over, false},   // one byte more, declared: refused from the length
        {"/stream/" + over, false},  // one byte more, streamed
        {"/endless", false},         // a server that never stops sending
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpResponse r = fetch(server_.url(c.path));
        EXPECT_EQ(r.isSucceeded(), c.succeeds) << r.getError();
        if (c.succeeds) {
            EXPECT_EQ(r.getBody().size(), HttpClient::kDefaultMaxBodySize);
        } else {
            // What had arrived before the limit was passed is dropped, so a caller never gets a
            // cut-off body.
            EXPECT_TRUE(r.getBody().empty());
            EXPECT_NE(r.getError().find("larger than"), std::string::npos) << r.getError();
        }
    }

    // A new limit applies to what is sent from now on.
    client->setMaxBodySize(1000);
    EXPECT_FALSE(fetch(server_.url("/sized/1001")).isSucceeded());
    EXPECT_TRUE(fetch(server_.url("/sized/1000")).isSucceeded());
}

TEST_F(HttpClientTest, PendingCountCoversTransfersCallbacksAndTheRequestsTheySend) {
    HttpClient* client = HttpClient::getInstance();
    EXPECT_EQ(client->getPendingCount(), 0);
    std::vector<int> seenInChain;
    HttpRequest first(server_.url("/first"), [&](const HttpResponse&) {
        // A request still counts while its own callback runs. A follow-up sent from there is
        // therefore counted before the first one drops out, and the total cannot touch zero
        // between the two.
        seenInChain.push_back(client->getPendingCount());  // this one, still running
        client->send(HttpRequest(server_.url("/second"),
                                 [&](const HttpResponse&) { seenInChain.push_back(client->getPendingCount()); }));
        seenInChain.push_back(client->getPendingCount());  // this one and the second
    });
    client->send(first);
    client->send(HttpRequest(server_.url("/report")));  // no callback: pending until answered
    EXPECT_EQ(client->getPendingCount(), 2);

    // Answered but not yet delivered: the callbacks wait for the main thread.
    ASSERT_TRUE(server_.waitForRequests(2, 5));
    // The undelivered callback of /first keeps the count at one or more. /report has no callback
    // to wait for, so it may already have left the count without any pumping.
    EXPECT_GE(client->getPendingCount(), 1);
    ASSERT_TRUE(pumpUntil([&] { return client->getPendingCount() == 0; }));
    // The values are 1 inside the first callback, 2 once it has sent /second, and 1 inside the
    // second callback, when the first is finished.
    EXPECT_EQ(seenInChain, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(server_.requests().size(), 3u);
}

TEST_F(HttpClientTest, FailuresReachTheCallbackAsFailures) {
    struct Case {
        std::string name;
        std::string url;
        // Zero stands for a request that got no HTTP status at all, as when the connection is
        // refused or the address is not accepted.
        long status;
    };
    const std::vector<Case> cases = {
        {"404", server_.url("/missing"), 404},
        {"refused", "http://127.0.0.1:" + std::to_string(refusedPort()) + "/ok", 0},
        {"garbage", server_.url("/garbage"), 0},
        {"not a web address", "file:///etc/hostname", 0},
        {"malformed", "http://[::1/oops", 0},
    };
    // Even addresses that can never be sent are reported through the callback, so callers have one
    // place to handle failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpResponse r = fetch(c.url);
        EXPECT_FALSE(r.isSucceeded());
        EXPECT_EQ(r.getStatusCode(), c.status);
        EXPECT_NE(r.getError(), "");
    }
    // A failed status still hands over its body.
    EXPECT_EQ(fetch(server_.url("/missing")).getBodyText(), "not here");
}

TEST_F(HttpClientTest, AnAnswerThatNeverComesTimesOut) {
    HttpClient::getInstance()->setTransferTimeout(0.3);
    Seen seen;
    get(server_.url("/silent"), seen);
    ASSERT_TRUE(pumpUntil([&] { return seen.response.has_value(); }));
    EXPECT_FALSE(seen.response->isSucceeded());
    EXPECT_EQ(seen.response->getStatusCode(), 0);
    EXPECT_TRUE(mentionsTimeout(seen.response->getError())) << seen.response->getError();
    // The lower bound sits slightly under the 0.3 second setting to allow for timer rounding; the
    // upper one is wide enough for a slow machine yet far below the 10 seconds that the pump
    // waits.
    EXPECT_GE(seen.after, 0.25);
    EXPECT_LT(seen.after, 3.0);
}

TEST_F(HttpClientTest, ConnectTimeOutIsSharedAndALaterSettingReplacesIt) {
    FullBacklogServer unreachable;
    // Without a full backlog the connection would succeed and no connect time-out could be
    // observed, so the test is skipped.
    if (!unreachable.ready()) {
        GTEST_SKIP() << "this kernel accepts connections beyond a full backlog";
    }
    std::string url = "http://127.0.0.1:" + std::to_string(unreachable.port()) + "/";
    HttpClient* client = HttpClient::getInstance();

    client->setConnectTimeout(1.5);
    EXPECT_EQ(client->getConnectTimeout(), 1.5);
    Seen slow;
    get(url, slow, "slow");
    client->setConnectTimeout(0.2);  // applies to what is sent from now on
    EXPECT_EQ(client->getConnectTimeout(), 0.2);
    Seen quick;
    get(url, quick, "quick");

    ASSERT_TRUE(pumpUntil([&] { return quick.response.has_value(); }));
    // The slow request was sent first but must still be waiting: it keeps its 1.5 seconds although
    // the setting is now 0.2.
    EXPECT_FALSE(slow.response.has_value());
    EXPECT_FALSE(quick.response->isSucceeded());
    // The bound lies below 1.5, so the check fails if the second request used the old setting or
    // had to wait for the first to finish.
    EXPECT_LT(quick.after, 1.2);
    EXPECT_TRUE(mentionsTimeout(quick.response->getError())) << quick.response->getError();

    ASSERT_TRUE(pumpUntil([&] { return slow.response.has_value(); }));
    EXPECT_FALSE(slow.response->isSucceeded());
    // An end near 0.2 seconds would mean that the later setting had reached a request already
    // sent.
    EXPECT_GE(slow.after, 1.4);
}

TEST_F(HttpClientTest, ARequestWithoutCallbackIsSentAndItsAnswerDropped) {
    HttpClient::getInstance()->send(HttpRequest(server_.url("/report?uuid=7&r=2")));
    ASSERT_TRUE(server_.waitForRequests(1, 5));
    // The query string has to reach the server unchanged.
    EXPECT_EQ(server_.requests()[0], "GET /report?uuid=7&r=2 HTTP/1.1");
    // Give the answer time to come back: nothing is queued for the main thread.
    HttpResponse after = fetch(server_.url("/ok"));
    EXPECT_TRUE(after.isSucceeded());
    // The fetch has pumped its own callback, so anything left here would come from the dropped
    // answer.
    EXPECT_EQ(MainThreadQueue::getInstance()->pendingCount(), 0u);
}

TEST_F(HttpClientTest, ManyRequestsEachGetTheirOwnAnswer) {
    std::map<std::string, std::string> answers;
    for (int i = 0; i < 20; ++i) {
        std::string tag = "t" + std::to_string(i);
        // Callbacks run on the thread that pumps, so they can share the map without a lock.
        HttpRequest request(server_.url("/p" + std::to_string(i)),
                            [&answers](const HttpResponse& r) { answers[r.getTag()] = r.getBodyText(); });
        request.setTag(tag);
        HttpClient::getInstance()->send(request);
    }
    // The map is keyed by tag, so 20 entries mean 20 different tags came back; a repeated tag
    // would overwrite its entry and leave the count short.
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 20; }));
    for (int i = 0; i < 20; ++i) {
        // The server's reply contains the path, so t7 must hold "path=/p7"; swapped answers would
        // show up here.
        EXPECT_EQ(answers["t" + std::to_string(i)], "path=/p" + std::to_string(i));
    }
}

// Tells when it is deleted.
class Probe : public engine::Ref {
public:
    explicit Probe(bool* deleted) : deleted_(deleted) {}
    // Writes through the pointer, so the flag must outlive the object.
    ~Probe() override { *deleted_ = true; }

private:
    bool* deleted_;
};

TEST_F(HttpClientTest, AKeptAliveOwnerOutlivesItsCreatorUntilTheCallbackRan) {
    bool deleted = false;
    bool ran = false;
    auto* owner = new Probe(&deleted);
    {
        // The request lives in an inner block so that its own hold on the owner ends there. The
        // callback records whether the owner still existed when it ran.
        HttpRequest request(server_.url("/ok"), [&](const HttpResponse&) { ran = !deleted; });
        request.setKeepAlive(owner);
        HttpClient::getInstance()->send(request);
    }
    owner->release();  // the screen lets go while the request is out
    EXPECT_FALSE(deleted);
    // Waits for the deletion and not for the callback, because the client gives its reference back
    // only after the callback has run.
    ASSERT_TRUE(pumpUntil([&] { return deleted; }));
    EXPECT_TRUE(ran);
}

TEST_F(HttpClientTest, ShutdownAbortsTransfersWithoutCallingBack) {
    bool called = false;
    bool deleted = false;
    auto* owner = new Probe(&deleted);
    HttpRequest request(server_.url("/silent"), [&](const HttpResponse&) { called = true; });
    request.setKeepAlive(owner);
    HttpClient::getInstance()->send(request);
    // This request object stays in scope until the test ends, so its hold is dropped by hand;
    // otherwise the owner would survive and the last check on it would fail.
    request.setKeepAlive(nullptr);
    owner->release();
    // Makes sure that the transfer is under way, so that the shutdown has something to abort.
    ASSERT_TRUE(server_.waitForRequests(1, 5));

    auto start = Clock::now();
    HttpClient::destroyInstance();
    // /silent never answers, so a shutdown that waited for the transfer would go past this bound.
    EXPECT_LT(secondsSince(start), 1.0);
    // Pumping after the shutdown would expose a callback that was still queued.
    MainThreadQueue::getInstance()->runPending();
    EXPECT_FALSE(called);
    EXPECT_TRUE(deleted);  // its reference was given back

    // A fresh client works as before.
    EXPECT_TRUE(fetch(server_.url("/ok")).isSucceeded());
}

}  // namespace
