/*
 * Exercises the HTTP client against a server on the loopback interface, or, in the last test,
 * against answers the test supplies itself. The other tests send through one blocking helper,
 * which runs frames until the completion is called, since a completion must come from a later
 * frame and not from inside the send. The server's echo page returns method, token and body in one
 * line, so a single comparison shows what arrived.
 */
#include "platform/net/Http.h"

#include <dlfcn.h>

#include <thread>

#include "support/IsolatedTest.h"
#include "support/LoopbackServer.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

class HttpTest : public IsolatedTest {
protected:
    HttpTest() {
        const auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.method + " " + request.get_header_value("X-Token") + " " + request.body,
                                 "text/plain");
        };
        site.Set("/echo", {.handler = echo});
        site.Set("/moved", {.handler = [](auto&, httplib::Response& response) { response.set_redirect("/echo"); }});
        site.Set("/slow", {.delay = 1300ms});
        site.Set("/missing", {.status = 404});
    }

    // The completion writes to a local by reference, so this may return only once it has run. The
    // loop has no limit of its own and relies on the request's timeout: 20 seconds where the
    // caller leaves it at zero.
    static HttpResponse Fetch(HttpRequest request) {
        std::optional<HttpResponse> answer;
        request.timeoutSeconds = request.timeoutSeconds ? request.timeoutSeconds : 20;
        Http::Send(std::move(request), [&](const HttpResponse& response) { answer = response; });
        EXPECT_FALSE(answer) << "Answered inside the call";
        while (!answer) {
            RunFrames();
            std::this_thread::sleep_for(1ms);
        }
        return *answer;
    }

    LoopbackServer site;
};

TEST_F(HttpTest, SendsMethodHeadersAndBodyAndFollowsRedirects) {
    for (const std::string method : {"POST", "PUT"}) {
        // The explicit length of 3 keeps the zero byte and what follows it; built from the literal
        // alone, the body would end after "a".
        HttpRequest request{.url = site.Url("/echo"), .method = method, .body = std::string("a\0b", 3)};
        request.SetHeader("x-token", "old");
        // The same name in another case must replace the value, as the echo has to read back
        // "new".
        request.SetHeader("X-Token", "new");
        EXPECT_EQ(Fetch(request).body, method + " new " + request.body);
    }
    // With neither token nor body, the echo is the method and its two separating spaces.
    EXPECT_EQ(Fetch({.url = site.Url("/echo"), .method = "DELETE"}).body, "DELETE  ");
    EXPECT_EQ(Fetch({.url = site.Url("/echo"), .method = "HEAD"}).status, 200);
    const HttpResponse moved = Fetch({.url = site.Url("/moved")});
    EXPECT_TRUE(moved.succeeded());
    // The response keeps the address asked for, while the body below shows that the redirect was
    // followed.
    EXPECT_EQ(moved.url, site.Url("/moved"));
    EXPECT_EQ(moved.body, "GET  ");
}

bool NetworkLibraryIsLoaded() {
    // RTLD_NOLOAD yields a handle only if the library is already loaded, so asking does not load
    // it. A handle gained adds a reference, which dlclose gives back.
    void* library = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD);
    if (library) {
        dlclose(library);
    }
    return library;
}

TEST_F(HttpTest, TheNetworkLibraryIsLoadedWithTheFirstRequest) {
    // In a process of its own, so that no request made before counts.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool before = NetworkLibraryIsLoaded();
            const bool answered = Fetch({.url = site.Url("/echo")}).succeeded();
            std::exit(!before && answered && NetworkLibraryIsLoaded() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Status 0 marks a failure without an HTTP answer: the slow page waits 1300 ms against a limit of
// one second. Only the missing page brings a status, 404.
TEST_F(HttpTest, EveryKindOfFailureIsAnError) {
    const std::pair<HttpRequest, int> cases[] = {
        {{.url = site.Url("/missing")}, 404},
        {{.url = site.Url("/slow"), .timeoutSeconds = 1}, 0},
        {{.url = ""}, 0},
        {{.url = "file:///etc/passwd"}, 0},
        {{.url = site.Url("/echo"), .headers = {{"X-Token", "a\r\nHost: b"}}}, 0},
    };
    for (const auto& [request, status] : cases) {
        const HttpResponse response = Fetch(request);
        EXPECT_FALSE(response.succeeded()) << request.url;
        EXPECT_EQ(response.status, status) << request.url;
    }
}

TEST_F(HttpTest, AnUntrustedCertificateIsRefused) {
    const auto [certificate, key] = LoopbackServer::MakeUntrustedCertificate(data.path());
    const LoopbackServer secure(certificate, key);
    const HttpResponse response = Fetch({.url = secure.Url("/echo")});
    // Checking the text keeps a failure of another kind, such as a refused connection, from
    // passing.
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
}

TEST_F(HttpTest, AFailedDownloadLeavesTheFileAsItWas) {
    const std::string path = data.Path("images/a.png");
    EXPECT_TRUE(Fetch({.url = site.Url("/echo"), .downloadPath = path}).succeeded());
    EXPECT_FALSE(Fetch({.url = site.Url("/missing"), .downloadPath = path}).succeeded());
    // The path is a file by now, so nothing can be stored beneath it.
    EXPECT_FALSE(Fetch({.url = site.Url("/echo"), .downloadPath = path + "/below"}).succeeded());
    EXPECT_EQ(Files::Read(path), "GET  ");
}

TEST_F(HttpTest, ACompletionMayCancelOthersAndSendMore) {
    Http::SetResponder([](const HttpRequest&) { return HttpResponse{.status = 200}; });
    std::string completed;
    const auto note = [&](const HttpResponse& response) { completed += response.url; };
    // Declared before the first send because that completion cancels through it; it is assigned
    // before any frame runs.
    std::shared_ptr<HttpTransfer> second;
    Http::Send({.url = "a"}, [&](const HttpResponse& response) {
        note(response);
        second->Cancel();
        Http::Send({.url = "c"}, note);
    });
    second = Http::Send({.url = "b"}, note);
    // This frame completes "a", which cancels "b" before its turn and sends "c", left for the next
    // frame.
    RunFrames();
    EXPECT_EQ(completed, "a");
    RunFrames();
    EXPECT_EQ(completed, "ac");
    EXPECT_EQ(Http::pendingCount(), 0);
}

}  // namespace
}  // namespace platform
