#include "platform/net/Http.h"

#include <httplib.h>

#include <thread>

#include "support/IsolatedTest.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

/// Serves on a free port of this machine for as long as it lives.
template <class Server>
class Loopback {
public:
    template <class... Args>
    explicit Loopback(const Args&... args) : server(args...) {
        const auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.method + " " + request.get_header_value("X-Token") + " " + request.body,
                                 "text/plain");
        };
        server.Get("/echo", echo).Post("/echo", echo).Put("/echo", echo).Delete("/echo", echo);
        server.Get("/moved", [](auto&, httplib::Response& response) { response.set_redirect("/echo"); });
        server.Get("/slow", [](auto&, auto&) { std::this_thread::sleep_for(1300ms); });
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }

    ~Loopback() { server.stop(); }

    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port) + path;
    }

private:
    Server server;
    int port = 0;
    std::jthread thread;
};

class HttpTest : public IsolatedTest {
protected:
    HttpTest() { setenv("no_proxy", "127.0.0.1", 1); }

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

    Loopback<httplib::Server> site;
};

TEST_F(HttpTest, SendsMethodHeadersAndBodyAndFollowsRedirects) {
    for (const std::string method : {"POST", "PUT"}) {
        HttpRequest request{.url = site.Url("/echo"), .method = method, .body = std::string("a\0b", 3)};
        request.SetHeader("x-token", "old");
        request.SetHeader("X-Token", "new");
        EXPECT_EQ(Fetch(request).body, method + " new " + request.body);
    }
    EXPECT_EQ(Fetch({.url = site.Url("/echo"), .method = "DELETE"}).body, "DELETE  ");
    EXPECT_EQ(Fetch({.url = site.Url("/echo"), .method = "HEAD"}).status, 200);
    const HttpResponse moved = Fetch({.url = site.Url("/moved")});
    EXPECT_TRUE(moved.succeeded());
    EXPECT_EQ(moved.url, site.Url("/moved"));
    EXPECT_EQ(moved.body, "GET  ");
}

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
    const std::string certificate = data.Path("certificate.pem");
    const std::string key = data.Path("key.pem");
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=127.0.0.1 -out '" +
        certificate + "' -keyout '" + key + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const Loopback<httplib::SSLServer> secure(certificate.c_str(), key.c_str());
    const HttpResponse response = Fetch({.url = secure.Url("/echo", "https")});
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
}

TEST_F(HttpTest, AFailedDownloadLeavesTheFileAsItWas) {
    const std::string path = data.Path("images/a.png");
    EXPECT_TRUE(Fetch({.url = site.Url("/echo"), .downloadPath = path}).succeeded());
    EXPECT_FALSE(Fetch({.url = site.Url("/missing"), .downloadPath = path}).succeeded());
    EXPECT_FALSE(Fetch({.url = site.Url("/echo"), .downloadPath = path + "/below"}).succeeded());
    EXPECT_EQ(Files::Read(path), "GET  ");
}

TEST_F(HttpTest, ACompletionMayCancelOthersAndSendMore) {
    Http::SetResponder([](const HttpRequest&) { return HttpResponse{.status = 200}; });
    std::string completed;
    const auto note = [&](const HttpResponse& response) { completed += response.url; };
    std::shared_ptr<HttpTransfer> second;
    Http::Send({.url = "a"}, [&](const HttpResponse& response) {
        note(response);
        second->Cancel();
        Http::Send({.url = "c"}, note);
    });
    second = Http::Send({.url = "b"}, note);
    RunFrames();
    EXPECT_EQ(completed, "a");
    RunFrames();
    EXPECT_EQ(completed, "ac");
    EXPECT_EQ(Http::pendingCount(), 0);
}

}  // namespace
}  // namespace platform
