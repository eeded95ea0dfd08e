/*
 * Checks web requests, the app token, the server clock and the image cache against a loopback HTTP
 * server rather than a faked client. A typical test sets the server's answer, sends requests and
 * calls Settle, which runs frames until no transfer is pending and hands over what the server
 * noted since the last call. Requests sent with a token also leave their result in a shared list,
 * so a test can compare what went out with what came back.
 */
#include "core/util/KRTUtilText.h"
#include "platform/base/Strings.h"
#include "services/network/KRTNetworkAppToken.h"
#include "services/network/KRTNetworkingManager.h"
#include "services/network/KRTServerTimeManager.h"
#include "services/network/KRTWebImageCache.h"
#include "support/LoopbackServer.h"
#include "support/ServicesTest.h"

namespace {

using Net = KRTNetworkingManager;
using enum KRTRESTMethod;

/// Talks to a real server on this machine, which notes each request as "METHOD target token body".
class NetworkTest : public ServicesTest {
protected:
    // Token requests are noted as the bare word "token", which makes refreshes easy to count.
    // Other lines keep the gaps of missing parts: without token or body, a GET of /a ends in two
    // spaces.
    NetworkTest() {
        server.describe = [](const httplib::Request& argRequest) {
            return argRequest.path == "/token"
                       ? "token"
                       : argRequest.method + " " + argRequest.target + " " +
                             argRequest.get_header_value("ApplicationToken") + " " + argRequest.body;
        };
        // The same server under another host name, so a followed redirect would show up as a
        // request for /thief.
        const std::string thief = Strings::Replace(server.Url("/thief"), "127.0.0.1", "localhost");
        server.Set("/away",
                   {.handler = [thief](auto&, httplib::Response& argResponse) { argResponse.set_redirect(thief); }});
        Settings::Override("appIdentity.baseUrl", site);
        StartServices();
        // Drops the requests made while the services start, so a test sees only its own.
        Settle();
    }

    void Answer(const std::string& argPath, int argStatus, const std::string& argBody) {
        server.Set(argPath, {.status = argStatus, .body = argBody});
    }

    /// Waits for every transfer, and gives the requests since the last time.
    std::vector<std::string> Settle() {
        // A frame runs before the count is first read, so a request that needs a frame to set off
        // is not missed.
        do {
            Scene::RunFrame(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (Http::pendingCount() > 0);
        return server.TakeRequests();
    }

    void SendWithToken(const std::string& argUrl) {
        Net::ExecuteAsyncQuarnelRESTRequest(GET, argUrl, "", [this](const KRTRESTResponse& argResponse) {
            outcomes.push_back(argResponse.errorMessage.empty() ? argResponse.content : argResponse.errorMessage);
        });
    }

    // The expiry has to stay about an hour after the test clock's start, because the refresh test
    // moves 58 minutes, then 90 seconds, to land on either side of the refresh point.
    static constexpr const char* TOKEN_UNTIL_ONE = R"({"token": "T", "expiresAt": "2025-03-14T13:00:00Z"})";

    // Must be declared before site, which is initialised from it.
    LoopbackServer server;
    const std::string site = server.Url();
    std::vector<std::string> outcomes;
};

TEST_F(NetworkTest, AddressesAndBodiesAreBuiltFromTheParameters) {
    const KRTRESTParameter body{"application/json", "{}", KRTRESTParameter::KRTParameterType::UploadData};
    // One slash joins base and path, whether both bring one or neither does. A GET leaves its
    // upload out, while a POST sends it as the body and moves the plain parameter to the address,
    // joined by "&" when a query is already there. With two uploads the noted body is empty.
    const struct {
        KRTRESTMethod method;
        std::string base, path;
        KRTRESTParameters parameters;
        std::string expected;
    } cases[]{{GET, "/a/", "/b", {{"x", "a b"}, {"y", "&"}}, "GET /a/b?x=a%20b&y=%26  "},
              {GET, "/a", "b", {body}, "GET /a/b  "},
              {POST, "/a?k=1", "", {body, {"x", "2"}}, "POST /a?k=1&x=2  {}"},
              {POST, "/a", "", {body, {"", "[]", KRTRESTParameter::KRTParameterType::UploadData}}, "POST /a  "}};
    for (const auto& test : cases) {
        Net::ExecuteAsyncRESTRequest(test.method, site + test.base, test.path, {}, test.parameters);
        EXPECT_THAT(Settle(), ElementsAre(test.expected));
    }
    // Settling afterwards gives a cancelled request's handler the chance to fire, which would fail
    // the test.
    Net::ExecuteAsyncRESTRequest(GET, site, "", [](const KRTRESTResponse&) { FAIL(); }).Cancel();
    Settle();
}

TEST_F(NetworkTest, RequestsShareOneRefreshAndKeepTheTokenUntilAMinuteBeforeItExpires) {
    Answer("/token", 200, TOKEN_UNTIL_ONE);
    SendWithToken(site + "/a");
    SendWithToken(site + "/a");
    EXPECT_THAT(Settle(), ElementsAre("token", "GET /a T ", "GET /a T "));
    Clock::MoveCalendar(TimeSpan::FromMinutes(58));
    SendWithToken(site + "/a");
    EXPECT_THAT(Settle(), ElementsAre("GET /a T "));

    // Now 59 and a half minutes have passed, so a refresh is tried. Its failure must not throw
    // away the token in hand.
    Clock::MoveCalendar(TimeSpan::FromSeconds(90));
    Answer("/token", 500, "");
    SendWithToken(site + "/a");
    EXPECT_THAT(Settle(), ElementsAre("token", "GET /a T ")) << "the expired token is still tried";
}

TEST_F(NetworkTest, ARequestMadeWhileTheTokenIsOnItsWayWaitsForIt) {
    server.Set("/token", {.body = TOKEN_UNTIL_ONE, .delay = std::chrono::milliseconds(300)});
    SendWithToken(site + "/a");
    // Lets the token request set off before the second request is made; the server's delay keeps
    // the answer away meanwhile.
    Scene::RunFrame(0);
    SendWithToken(site + "/b");
    EXPECT_THAT(Settle(), testing::UnorderedElementsAre("token", "GET /a T ", "GET /b T "));
    EXPECT_THAT(outcomes, ElementsAre("fine", "fine"));
}

// A screen that closes while the token is on its way is not kept for the answer, and hears nothing; what it asked for
// still goes out. A screen that stays open hears as usual.
TEST_F(NetworkTest, AScreenThatClosesWhileTheTokenIsOnItsWayIsNeitherKeptNorCalled) {
    struct Screen : Object {
        explicit Screen(std::vector<std::string>& argHeard) : heard(argHeard) {}
        void Hear(const KRTRESTResponse& argResponse) { heard.push_back(argResponse.content); }
        // Held outside the screen, so it can still be read once the screen is gone.
        std::vector<std::string>& heard;
    };
    server.Set("/token", {.body = TOKEN_UNTIL_ONE, .delay = std::chrono::milliseconds(100)});
    std::vector<std::string> heardByClosed, heardByOpen;
    auto closed = std::make_shared<Screen>(heardByClosed);
    const auto open = std::make_shared<Screen>(heardByOpen);
    const std::weak_ptr<Screen> closedMemory = closed;
    Net::ExecuteAsyncQuarnelRESTRequest(GET, site, "closed", Bind(closed, &Screen::Hear));
    Net::ExecuteAsyncQuarnelRESTRequest(GET, site, "open", Bind(open, &Screen::Hear));
    closed.reset();
    EXPECT_TRUE(closedMemory.expired());
    EXPECT_THAT(Settle(), testing::UnorderedElementsAre("token", "GET /closed T ", "GET /open T "));
    EXPECT_THAT(heardByClosed, IsEmpty());
    EXPECT_THAT(heardByOpen, ElementsAre("fine"));
}

TEST_F(NetworkTest, ARequestMadeFromAFailedOnesHandlerIsAnsweredToo) {
    Answer("/token", 200, "<html>");
    Net::ExecuteAsyncQuarnelRESTRequest(GET, site, "a", [this](const KRTRESTResponse& argResponse) {
        EXPECT_EQ(argResponse.statusCode, KRTHttpStatusCode::Unauthorized);
        // Sent while the failure is still being handed out. It has to start a refresh of its own,
        // hence two token requests, and not get lost with the finished wait.
        SendWithToken(site + "/a");
    });
    EXPECT_THAT(Settle(), ElementsAre("token", "token"));
    EXPECT_THAT(outcomes, ElementsAre("Quarnel AppToken is invalid and cannot be refreshed"));
}

TEST_F(NetworkTest, AHandlerThatThrowsWhenTheTokenFailsLeavesTheOthersTheirAnswer) {
    Answer("/token", 500, "");
    Net::ExecuteAsyncQuarnelRESTRequest(GET, site, "a",
                                        [](const KRTRESTResponse&) { throw std::runtime_error("broken screen"); });
    SendWithToken(site + "/b");
    EXPECT_THAT(Settle(), ElementsAre("token"));
    EXPECT_THAT(outcomes, ElementsAre("Quarnel AppToken is invalid and cannot be refreshed"));
    log.ExpectError("broken screen");
}

TEST_F(NetworkTest, TheTokenDoesNotLeak) {
    Answer("/token", 200, TOKEN_UNTIL_ONE);
    // The second address merely begins like the loopback one, and the third has localhost as its
    // user name, with the real host after the "@". The refusals are checked before any frame runs,
    // so they must come at once, and the single "token" below shows that they asked for none.
    for (const char* url : {"http://example.invalid/", "http://127.0.0.1.example.invalid/",
                            "http://localhost:80@example.invalid/", "file:///etc/passwd"}) {
        SendWithToken(url);
    }
    EXPECT_THAT(outcomes, testing::AllOf(testing::SizeIs(4), testing::Each(testing::HasSubstr("HTTPS"))));
    SendWithToken(site + "/away");
    EXPECT_THAT(Settle(), ElementsAre("token", "GET /away T "));
}

TEST_F(NetworkTest, Signatures) {
    EXPECT_EQ(KRTNetworkAppToken::GenerateIdentitySignature("key", {"app", "1.0"}),
              "OGLkEVLXdFrivO1PqEqe11KhDVpYciKFImrJF1kTQ5c=");
    // The pairs are signed in key order with escaped values, and the salt follows the last value
    // without a separator.
    EXPECT_EQ(Net::CalcServerSignatureFromDictionary({{"b", "x y"}, {"a", 1}}, true, "salt"),
              KRTUtil::CalcMD5("a=1&b=x%20ysalt"));
}

TEST_F(NetworkTest, TheServerClockRunsOnFromItsLastGoodAnswer) {
    Settings::Override("serverTime.baseUrl", site);
    const auto clock = KRTServerTimeManager::instance();
    EXPECT_EQ(clock->currentTime(), Clock::Now());
    // Only the first body is good, and body[1] tells it apart. The others have their tags
    // reversed, trailing letters, or a number that fits 64 bits but no date. They must leave the
    // first answer's time in place.
    for (const char* body : {"<x><string> 1700000000 </string></x>", "</string>1<string>", "<string>12x</string>",
                             "<string>9000000000000000000</string>"}) {
        Answer("/time", 200, body);
        clock->FetchLatestTime();
        Settle();
        EXPECT_EQ(clock->lastRequestSucceeded(), body[1] == 'x') << body;
    }
    // 1700000000 is 22:13:20 on 14 November 2023, so ten seconds on it is 22:13:30. The calendar's
    // three-day jump must not count.
    Clock::Advance(10);
    Clock::MoveCalendar(TimeSpan::FromDays(3));
    EXPECT_NEAR((clock->currentTime() - DateTime(2023, 11, 14, 22, 13, 30)).totalSeconds(), 0, 0.001);
}

TEST_F(NetworkTest, ImagesAreDownloadedOnceAndOnlyIntoTheCache) {
    Answer("/gone.png", 404, "");
    KRTWebImageCache cache(data.Path("images"));
    // The repeated name shares one download and the missing image still makes a request, which
    // gives two. The last four names give no request at all.
    for (const char* name : {"/a.png", "/a.png", "/gone.png", "/", "/..", "/a\\b", "/a\x02"}) {
        cache.CacheImage(site + name);
    }
    int completions = 0;
    cache.WaitForAllDownloadsToComplete([&] { ++completions; });
    EXPECT_EQ(Settle().size(), 2);
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(Files::List(data.Path("images")), ElementsAre(cache.GetFilepathForUrl(site + "/a.png")));

    // The next run knows the image from the saved data. Asking whether it is cached does not count
    // as using it, so the clean-up deletes it.
    cache.SaveMyData(saved);
    KRTWebImageCache nextRun(data.Path("images"));
    nextRun.LoadMyData(saved);
    EXPECT_TRUE(nextRun.IsImageCached(site + "/a.png"));
    nextRun.DeleteUnusedImages();
    EXPECT_THAT(Files::List(data.Path("images")), IsEmpty());
}

}  // namespace
