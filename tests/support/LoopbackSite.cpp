// The module that LoopbackSite opens: the one place that a program which starts sites takes the web server from.
#include "support/LoopbackSite.h"

#include <filesystem>

#include "support/LoopbackServer.h"

namespace {

class Site final : public LoopbackSite {
public:
    explicit Site(const std::string& argUntrustedIn) : server(Make(argUntrustedIn)) {
        server->describe = [](const httplib::Request& argRequest) { return argRequest.target; };
    }

    std::string Url(const std::string& argPath) const override { return server->Url(argPath); }

    void Set(const std::string& argPath, Answer argAnswer) override {
        server->Set(argPath, {.status = argAnswer.status, .body = std::move(argAnswer.body), .delay = argAnswer.delay});
    }

    std::vector<std::string> TakeRequests() override { return server->TakeRequests(); }

private:
    static std::unique_ptr<LoopbackServer> Make(const std::string& argUntrustedIn) {
        if (argUntrustedIn.empty()) {
            return std::make_unique<LoopbackServer>();
        }
        // The server reads its certificate as it starts, so the files go at once.
        const auto [certificate, key] = LoopbackServer::MakeUntrustedCertificate(argUntrustedIn);
        auto server = std::make_unique<LoopbackServer>(certificate, key);
        std::filesystem::remove(certificate);
        std::filesystem::remove(key);
        return server;
    }

    std::unique_ptr<LoopbackServer> server;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) LoopbackSite* MakeLoopbackSite(const char* argUntrustedIn) {
    return new Site(argUntrustedIn);
}
