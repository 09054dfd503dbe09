// SceneDriver::runUntilNetworkIdle, which scripts (wait-http) and screen
// tests use to wait for HTTP answers on the virtual clock: it runs a frame
// only when an answer is ready, follows chains of requests sent by
// callbacks, and gives up only after its real-time limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/backend/SceneDriver.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneController.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

class NetworkIdleTest : public ::testing::Test {
protected:
    void SetUp() override { harness_.runScene(engine::Scene::create()); }
    void TearDown() override { HttpClient::destroyInstance(); }

    uint64_t frames() const { return engine::SceneController::getInstance()->getTotalFrames(); }

    engine::HeadlessHarness harness_;
    engine::SceneDriver driver_;
    LoopbackServer server_;
};

TEST_F(NetworkIdleTest, FramesRunOnlyAsAnswersArriveAndChainsAreFollowed) {
    std::vector<std::string> answers;
    HttpClient* client = HttpClient::getInstance();
    server_.holdPath("/first");
    client->send(HttpRequest(server_.url("/first"), [&](const HttpResponse& r) {
        answers.push_back(r.getBodyText());
        client->send(
            HttpRequest(server_.url("/second"), [&](const HttpResponse& s) { answers.push_back(s.getBodyText()); }));
    }));
    ASSERT_TRUE(server_.waitForRequests(1, 30));

    // Held: the limit runs out without a frame being run.
    const uint64_t before = frames();
    EXPECT_FALSE(driver_.runUntilNetworkIdle(0.2));
    EXPECT_EQ(driver_.getError(), "1 HTTP request(s) still pending after 0.2 s");
    EXPECT_EQ(frames(), before);

    // Released: one frame per answer, the second request's included.
    server_.releaseHeld();
    ASSERT_TRUE(driver_.runUntilNetworkIdle(60)) << driver_.getError();
    EXPECT_EQ(answers, (std::vector<std::string>{"path=/first", "path=/second"}));
    EXPECT_EQ(frames(), before + 2);
    EXPECT_EQ(client->getPendingCount(), 0);

    // Nothing pending: no frame at all.
    EXPECT_TRUE(driver_.runUntilNetworkIdle(60));
    EXPECT_EQ(frames(), before + 2);
}

TEST_F(NetworkIdleTest, RequestsSentMeansTheServerHasThemAnsweredOrNot) {
    HttpClient* client = HttpClient::getInstance();
    bool failed = false;

    // Still connecting: the limit runs out without a frame being run.
    FullBacklogServer unreachable;
    if (unreachable.ready()) {
        client->setConnectTimeout(600);
        client->send(HttpRequest("http://127.0.0.1:" + std::to_string(unreachable.port()) + "/"));
        const uint64_t before = frames();
        EXPECT_FALSE(driver_.runUntilRequestsSent(0.2));
        EXPECT_EQ(driver_.getError(), "1 HTTP request(s) not yet sent after 0.2 s");
        EXPECT_EQ(frames(), before);
        HttpClient::destroyInstance();
        client = HttpClient::getInstance();
    }

    // A held request counts as sent once the server has it, though it stays
    // pending; a refused one stops counting when it fails.
    server_.holdPath("/held");
    client->send(HttpRequest(server_.url("/held"), [](const HttpResponse&) {}));
    client->send(HttpRequest("http://127.0.0.1:" + std::to_string(refusedPort()) + "/",
                             [&failed](const HttpResponse& r) { failed = !r.isSucceeded(); }));
    EXPECT_EQ(client->getUnsentCount(), 2);
    ASSERT_TRUE(driver_.runUntilRequestsSent(60)) << driver_.getError();
    EXPECT_EQ(client->getUnsentCount(), 0);
    EXPECT_GE(client->getPendingCount(), 1);
    EXPECT_TRUE(server_.waitForRequests(1, 30));
    EXPECT_EQ(server_.requests().front(), "GET /held HTTP/1.1");
    server_.releaseHeld();
    ASSERT_TRUE(driver_.runUntilNetworkIdle(60)) << driver_.getError();
    EXPECT_TRUE(failed);
}

}  // namespace
