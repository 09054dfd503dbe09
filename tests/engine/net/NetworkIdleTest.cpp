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

}  // namespace
