/*
 * Runs the real menus through leaving the game: a check against a local server or a closed port
 * settles the online flag, Back asks to leave, and the outcome is either an end request or the
 * RateSpr_1 dialog. The offer depends on the latest answer and on the marker in the progress file,
 * so a test that expects it builds the menus, settles a check and then sends Back. Results are
 * read from the Director's end flag, the layers on the root node and the rewritten file.
 */
#include "LoopbackHttpServer.h"
#include "MenuFixture.h"
#include "base/Global.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Sprite.h"
#include "menus/MainMenuPirate.h"

#include <chrono>
#include <thread>

using menutest::MenuTest;

namespace {
class RatePrompt : public MenuTest {
  protected:
    void TearDown() override {
        // A handler may hold a reference to a local of the finished test body, so it is dropped
        // before the rest is torn down.
        engine::Application::setOpenURLHandler(nullptr);
        MenuTest::TearDown();
    }
    // Runs frames until every online check has its answer (the transfer runs on the client's worker).
    void settle() {
        // Five seconds bound the loop, so a check that hangs fails the assertion below instead of
        // blocking the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (engine::HttpClient::getInstance().pendingCount() > 0 &&
               std::chrono::steady_clock::now() < deadline) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(engine::HttpClient::getInstance().pendingCount(), 0u);
    }
    void checkAgainst(const std::string& url) {
        Global::_connectionUrl = url;
        MainMenuPirate::checkConnection();
        settle();
    }
    void leave() {
        frames(1);
        engine::Director::getInstance().getKeypadDispatcher().dispatchBack();
    }
    bool ended() const { return engine::Director::getInstance().isEndRequested(); }
    std::string rated() const {
        const std::string text = readFile(Global::_levelOptionsXml);
        // The search text is 12 characters long, so adding 12 lands on the first character of the
        // value; the marker must be in the file.
        const std::size_t at = text.find("<Rate open=\"") + 12;
        return text.substr(at, 1);
    }
    engine::Node* dialogButton(const std::string& description) const {
        return find(find(MainMenuPirate::getInstance()->getRootNode(), "RateSpr_1"), description);
    }

    LoopbackHttpServer server;
};
}  // namespace

TEST_F(RatePrompt, AnyHttpAnswerIsOnlineAndTheLatestAnswerCounts) {
    showMenus();
    EXPECT_FALSE(MainMenuPirate::getInstance()->isConnected());
    struct Case {
        std::string url;
        bool online;
    };
    // The flag starts false and each case flips it (true, false, true), so an answer left over
    // from the case before would fail.
    for (const Case& c :
         {Case{server.url("/ok"), true}, Case{closedUrl, false}, Case{server.url("/nothing"), true}}) {
        checkAgainst(c.url);
        EXPECT_EQ(MainMenuPirate::getInstance()->isConnected(), c.online) << c.url;
    }
}

TEST_F(RatePrompt, TheCheckNeverWaitsForItsAnswer) {
    showMenus();
    checkAgainst(server.url("/ok"));
    // A server that takes the request and never answers: the game goes on, the last answer stands.
    Global::_connectionUrl = server.url("/silent");
    // Called directly, not through checkAgainst(), whose settle() would wait for the answer that
    // never comes and then fail.
    MainMenuPirate::checkConnection();
    frames(10);
    EXPECT_EQ(engine::HttpClient::getInstance().pendingCount(), 1u);
    EXPECT_TRUE(MainMenuPirate::getInstance()->isConnected());
}

TEST_F(RatePrompt, TheFirstMainMenuHasNoAnswerYetSoLeavingEndsAtOnce) {
    // The address would answer, so zero requests means that no check was sent, not that one
    // failed.
    Global::_connectionUrl = server.url("/ok");
    showMenus();
    leave();
    EXPECT_TRUE(ended());
    EXPECT_EQ(server.requestsSeen(), 0) << "building the scene sends no check";
}

TEST_F(RatePrompt, OnlineAndNotRatedOffersTheChoiceAndNoKeepsItForNextTime) {
    showMenus();
    checkAgainst(server.url("/ok"));
    leave();
    EXPECT_FALSE(ended());
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"RateSpr_1"});
    frames(1);
    tapNode(dialogButton("ButtonRateNo"));
    EXPECT_TRUE(ended());
    EXPECT_EQ(rated(), "0");
}

TEST_F(RatePrompt, BackOnTheDialogAnswersNo) {
    showMenus();
    checkAgainst(server.url("/ok"));
    // The Back key (Escape) that leaves the main menu opens the dialog; it does not answer it too.
    engine::Director::getInstance().getKeypadDispatcher().dispatchBack();
    ASSERT_EQ(menuLayers(), std::vector<std::string>{"RateSpr_1"});
    EXPECT_FALSE(ended());
    frames(1);
    engine::Director::getInstance().getKeypadDispatcher().dispatchBack();
    EXPECT_TRUE(ended());
    EXPECT_EQ(rated(), "0") << "as No: asked again next time";
}

TEST_F(RatePrompt, YesOpensTheStorePageRemembersTheRatingAndEnds) {
    std::vector<std::string> opened;
    engine::Application::setOpenURLHandler([&opened](const std::string& text) { opened.push_back(text); });
    showMenus();
    checkAgainst(server.url("/ok"));
    leave();
    frames(1);
    tapNode(dialogButton("ButtonRateYes"));
    EXPECT_TRUE(ended());
    EXPECT_EQ(opened, std::vector<std::string>{"fhj"});
    EXPECT_EQ(rated(), "1");
}

TEST_F(RatePrompt, NoChoiceOnceRatedOrOfflineOrWithoutAMarker) {
    struct Case {
        std::string rated;
        bool online;
        bool offered;
    };
    for (const Case& c :
         {Case{"1", true, false}, Case{"0", false, false}, Case{"", true, false}, Case{"0", true, true}}) {
        // The framework has already run SetUp() once, so each case closes that state before
        // opening its own; the last SetUp() is matched by the framework's TearDown(). An end
        // request carried over from an earlier case would fail the last one.
        TearDown();
        SetUp();
        writeProgress(3, c.rated);
        showMenus();
        checkAgainst(c.online ? server.url("/ok") : closedUrl);
        leave();
        EXPECT_EQ(ended(), !c.offered) << c.rated << c.online;
    }
}
