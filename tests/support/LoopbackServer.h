#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

/// A web server on a free port of this machine, for as long as it lives. Each path answers as it was told, 200 "fine"
/// by default, and every request is noted. Paths are as sent, percent-encoding and all. With a certificate and a key it
/// speaks HTTPS.
class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    struct Answer {
        int status = 200;
        std::string body = "fine";
        /// Before the answer; a stop cuts it short.
        std::chrono::milliseconds delay{0};
        /// In place of the above.
        Handler handler;
    };

    LoopbackServer() : server(std::make_unique<httplib::Server>()) { Start(); }
    LoopbackServer(const std::string& argCertificate, const std::string& argKey)
        : server(std::make_unique<httplib::SSLServer>(argCertificate.c_str(), argKey.c_str())) {
        Start();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    ~LoopbackServer() {
        stopping = true;
        server->stop();
    }

    /// A certificate for 127.0.0.1 that nobody trusts, and its key, written into the directory.
    static std::pair<std::string, std::string> MakeUntrustedCertificate(const std::string& argDirectory) {
        std::pair<std::string, std::string> files{argDirectory + "/certificate.pem", argDirectory + "/key.pem"};
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=127.0.0.1 -days 2 -out '" +
            files.first + "' -keyout '" + files.second + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0) {
            throw std::runtime_error("openssl could not make a certificate");
        }
        return files;
    }

    std::string Url(const std::string& argPath = "") const {
        return (dynamic_cast<httplib::SSLServer*>(server.get()) ? "https" : "http") + std::string("://127.0.0.1:") +
               std::to_string(port) + argPath;
    }

    void Set(const std::string& argPath, Answer argAnswer) {
        const std::scoped_lock guard(lock);
        answers[argPath] = std::move(argAnswer);
    }

    /// The requests since the last time, each as the callback makes it.
    std::vector<std::string> TakeRequests() {
        const std::scoped_lock guard(lock);
        return std::exchange(requests, {});
    }

    /// How a request is noted: "METHOD target" unless this is set.
    std::function<std::string(const httplib::Request&)> describe;

private:
    void Start() {
        // A proxy of the environment would stand between.
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        const auto handle = [this](const httplib::Request& argRequest, httplib::Response& argResponse) {
            Answer answer;
            {
                const std::scoped_lock guard(lock);
                requests.push_back(describe ? describe(argRequest) : argRequest.method + " " + argRequest.target);
                answer = answers.try_emplace(argRequest.target.substr(0, argRequest.target.find('?'))).first->second;
            }
            for (auto waited = std::chrono::milliseconds(0); waited < answer.delay && !stopping; waited += STEP) {
                std::this_thread::sleep_for(STEP);
            }
            if (answer.handler) {
                return answer.handler(argRequest, argResponse);
            }
            argResponse.status = answer.status;
            argResponse.set_content(answer.body, "application/json");
        };
        server->Get(".*", handle).Post(".*", handle).Put(".*", handle).Delete(".*", handle);
        server->set_keep_alive_max_count(1);
        server->set_read_timeout(5);
        server->set_write_timeout(5);
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::jthread([this] { server->listen_after_bind(); });
        while (!server->is_running()) {
            std::this_thread::yield();
        }
    }

    static constexpr std::chrono::milliseconds STEP{10};

    std::unique_ptr<httplib::Server> server;
    int port = 0;
    std::atomic<bool> stopping = false;
    std::mutex lock;
    std::map<std::string, Answer> answers;
    std::vector<std::string> requests;
    std::jthread thread;
};
