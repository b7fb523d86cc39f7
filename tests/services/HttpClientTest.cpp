/*
 * Runs engine::HttpClient against a small server on the local machine. sendGet() sends a request
 * whose call-back copies the result into an Outcome, and dispatchUntil() keeps calling
 * dispatchResponses() on the test's thread until the expected call-back has run. The tests check
 * what is reported, on which thread, and that the client gives back its references, also when it
 * is destroyed with requests pending. The client is a singleton, so the fixture destroys it after
 * a test.
 */
#include "LoopbackHttpServer.h"

#include <engine/AutoreleasePool.h>
#include <engine/HttpClient.h>
#include <engine/HttpRequest.h>
#include <engine/HttpResponse.h>
#include <engine/RefPtr.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

using engine::AutoreleasePool;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::RefPtr;

namespace {

// The call-back writes here through a reference, so an Outcome must live until its call-back has
// run or the client is destroyed. It has no lock: the call-back is expected on the thread that
// dispatches and reads it.
struct Outcome {
    int calls = 0;
    bool succeed = false;
    long code = 0;
    std::string error;
    std::string tag;
    bool sameRequest = false;
    std::thread::id thread;
};

// Sends one GET whose call-back fills in the outcome. The test keeps the request by its handle; the
// pool is drained at once, so the handle and the client then hold the only references.
RefPtr<HttpRequest> sendGet(const std::string& url, const std::string& tag, Outcome& outcome) {
    // The handle must take its reference before the drain, which drops the pool's; otherwise the
    // request would be gone at the next line.
    RefPtr<HttpRequest> request = HttpRequest::create();
    AutoreleasePool::getInstance().drain();
    request->setUrl(url);
    request->setRequestType(HttpRequest::Type::Get);
    request->setTag(tag);
    // A plain pointer on purpose of counting: a handle captured by the request's own call-back
    // would keep the request alive in a cycle and spoil the checks for a reference count of 1.
    const HttpRequest* sent = request.get();
    request->setResponseCallback([&outcome, sent](HttpClient*, HttpResponse* response) {
        ++outcome.calls;
        outcome.succeed = response->isSucceed();
        outcome.code = response->getResponseCode();
        outcome.error = response->getErrorBuffer();
        outcome.tag = response->getHttpRequest()->getTag();
        outcome.sameRequest = response->getHttpRequest() == sent;
        outcome.thread = std::this_thread::get_id();
    });
    HttpClient::getInstance().send(request.get());
    return request;
}

// Tests the condition before the deadline, so a condition that already holds succeeds without a
// sleep. It does not dispatch, which lets a test wait for the server while call-backs stay
// undelivered.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Runs the main loop's share of the client until done() holds or the time is up.
bool dispatchUntil(const std::function<bool()>& done) {
    // Dispatching comes before the check, so a call-back that has just run is seen in the same
    // round.
    return waitFor([&done] {
        HttpClient::getInstance().dispatchResponses();
        return done();
    });
}

class HttpClientTest : public ::testing::Test {
  protected:
    // The client goes first, while the server member still exists, and the pool is drained after
    // it for requests that no handle took over.
    void TearDown() override {
        HttpClient::destroyInstance();
        AutoreleasePool::getInstance().drain();
    }

    LoopbackHttpServer server;
};

TEST_F(HttpClientTest, ReportsStatusCodesAndFailuresOnTheMainThread) {
    struct Case {
        std::string url;
        bool succeed;
        long code;
    };
    // Success means that an answer came, whatever its status: 404 succeeds with an empty error,
    // while a closed port fails with code -1 and an error text.
    const Case cases[] = {
        {server.url("/ok"), true, 200},
        {server.url("/missing"), true, 404},
        {"http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/ok", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Outcome outcome;
        RefPtr<HttpRequest> request = sendGet(c.url, "GET test2", outcome);
        ASSERT_TRUE(dispatchUntil([&] { return outcome.calls > 0; }));
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.succeed, c.succeed);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.error.empty(), c.succeed);
        EXPECT_EQ(outcome.tag, "GET test2");
        EXPECT_TRUE(outcome.sameRequest);
        EXPECT_EQ(outcome.thread, std::this_thread::get_id());
        // The client gave back every reference it took.
        EXPECT_EQ(request->getReferenceCount(), 1);
        EXPECT_EQ(HttpClient::getInstance().pendingCount(), 0u);
    }
}

TEST_F(HttpClientTest, CallbackWaitsForDispatch) {
    Outcome outcome;
    RefPtr<HttpRequest> request = sendGet(server.url("/ok"), "t", outcome);
    EXPECT_EQ(HttpClient::getInstance().pendingCount(), 1u);
    // Uses waitFor() because dispatchUntil() would deliver the call-back that must still be held
    // back here.
    ASSERT_TRUE(waitFor([&] { return server.answersSent() == 1; }));
    // Give the worker ample time to see the answer; it must still not run the call-back itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(outcome.calls, 0);
    // An answered request counts as pending until its call-back has been dispatched.
    EXPECT_EQ(HttpClient::getInstance().pendingCount(), 1u);
    ASSERT_TRUE(dispatchUntil([&] { return outcome.calls > 0; }));
    EXPECT_EQ(outcome.code, 200);
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    EXPECT_EQ(HttpClient::getInstance().pendingCount(), 0u);
}

TEST_F(HttpClientTest, SilentServerTimesOut) {
    // This limit must run out within the five seconds dispatchUntil() waits, or the assertion
    // below fails before the time-out is reported.
    HttpClient::getInstance().setTimeoutForRead(300);
    Outcome outcome;
    RefPtr<HttpRequest> request = sendGet(server.url("/silent"), "t", outcome);
    ASSERT_TRUE(dispatchUntil([&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.succeed);
    EXPECT_EQ(outcome.code, -1);
    EXPECT_FALSE(outcome.error.empty());
}

TEST_F(HttpClientTest, RequestsInFlightTogetherBothComplete) {
    Outcome first;
    Outcome second;
    RefPtr<HttpRequest> a = sendGet(server.url("/slow"), "a", first);
    RefPtr<HttpRequest> b = sendGet(server.url("/slow"), "b", second);
    // Holds even if an answer is already in, since nothing has been dispatched yet.
    EXPECT_EQ(HttpClient::getInstance().pendingCount(), 2u);
    ASSERT_TRUE(dispatchUntil([&] { return first.calls > 0 && second.calls > 0; }));
    EXPECT_EQ(first.tag, "a");
    EXPECT_EQ(second.tag, "b");
    EXPECT_EQ(first.code, 200);
    EXPECT_EQ(second.code, 200);
    // A slow host must not hold up the next check.
    EXPECT_EQ(server.mostConcurrent(), 2);
}

TEST_F(HttpClientTest, CallbackMaySendAgain) {
    Outcome again;
    RefPtr<HttpRequest> followUp;
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/ok"));
    request->setResponseCallback([&](HttpClient*, HttpResponse*) {
        // sendGet() drains the pool, which drops the pool's reference to the outer request while
        // its call-back runs. The client's own reference must keep it alive for the
        // setResponseCallback() call below.
        followUp = sendGet(server.url("/missing"), "again", again);
        // Replacing its own call-back while it runs must not pull the running one away.
        request->setResponseCallback(nullptr);
    });
    HttpClient::getInstance().send(request);
    ASSERT_TRUE(dispatchUntil([&] { return again.calls > 0; }));
    EXPECT_EQ(again.code, 404);
    ASSERT_TRUE(followUp);
}

TEST_F(HttpClientTest, DestroyDropsPendingRequestsWithoutCallback) {
    Outcome outcome;
    RefPtr<HttpRequest> inFlight = sendGet(server.url("/silent"), "t", outcome);
    // Makes sure the first request has reached the server, so the stop meets one request in flight
    // and one only just sent.
    ASSERT_TRUE(waitFor([&] { return server.requestsSeen() == 1; }));
    Outcome queued;
    RefPtr<HttpRequest> justSent = sendGet(server.url("/ok"), "t", queued);
    // Well inside the default timeouts: the stop must not wait for the silent server.
    HttpClient::destroyInstance();
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_EQ(queued.calls, 0);
    // A count of 1 is the test's handle alone: the client must have released both requests by the
    // time destroyInstance() returns.
    EXPECT_EQ(inFlight->getReferenceCount(), 1);
    EXPECT_EQ(justSent->getReferenceCount(), 1);

    // A fresh client works after the old one is gone.
    Outcome fresh;
    RefPtr<HttpRequest> request = sendGet(server.url("/ok"), "t", fresh);
    ASSERT_TRUE(dispatchUntil([&] { return fresh.calls > 0; }));
    EXPECT_EQ(fresh.code, 200);
}

TEST_F(HttpClientTest, DestroyFromCallbackTakesEffectAfterDispatch) {
    Outcome silent;
    RefPtr<HttpRequest> pending = sendGet(server.url("/silent"), "t", silent);
    bool called = false;
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/ok"));
    request->setResponseCallback([&](HttpClient*, HttpResponse*) {
        called = true;
        // Called from inside dispatchResponses(), so the client must stay usable until that call
        // has returned.
        HttpClient::destroyInstance();
    });
    HttpClient::getInstance().send(request);
    // The loop ends in the round that sets the flag, so it does not call getInstance() again and
    // no new client is made.
    ASSERT_TRUE(dispatchUntil([&] { return called; }));
    EXPECT_EQ(silent.calls, 0);
    // The request still waiting on the silent server is released without its call-back, as with a
    // destroy from outside.
    EXPECT_EQ(pending->getReferenceCount(), 1);
}

}  // namespace
