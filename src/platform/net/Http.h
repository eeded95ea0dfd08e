#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Callback.h"

namespace platform {

struct HttpRequest {
    /// Replaces an earlier header of the same name, in any letter case.
    void SetHeader(std::string_view name, std::string_view value);
    std::optional<std::string> FindHeader(std::string_view name) const;

    std::string url;
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> headers;
    /// Sent with POST and PUT; set "Content-Type" to go with it.
    std::string body;
    /// For the whole transfer; 0 or less is no limit.
    int timeoutSeconds = 0;
    /// When set, a successful response's body goes to this file instead. A failure leaves the file as it was.
    std::string downloadPath;
    /// A redirect takes every header along, so switch this off when one is a secret. The answer is then the 3xx.
    bool followsRedirects = true;
};

struct HttpResponse {
    bool succeeded() const { return error.empty(); }

    /// The URL that was asked for, whatever redirects followed.
    std::string url;
    /// 0 when no answer came.
    int status = 0;
    std::string body;
    /// Why it failed: no connection, a time-out, a bad certificate, a status of 400 or more.
    std::string error;
};

/// A request in flight. It runs on whether or not anybody keeps it.
class HttpTransfer {
public:
    virtual ~HttpTransfer() = default;

    virtual bool isPending() const = 0;
    /// Stops the transfer. Its callback is dropped without being called.
    virtual void Cancel() = 0;
};

/// HTTP and HTTPS, with certificates checked. Answers come on the main thread, in a later frame, never inside Send.
namespace Http {

using Completion = Callback<void(const HttpResponse&)>;
using Responder = Callback<HttpResponse(const HttpRequest&)>;

std::shared_ptr<HttpTransfer> Send(HttpRequest request, Completion onComplete);

/// Moves the transfers on and completes those that have ended. The frame loop calls it.
void Poll();
int pendingCount();

/// For a host on a virtual clock: waits in real time, at most so long, until no transfer is still on the network, so
/// that each answer arrives with the next poll however fast the frames run.
void AwaitNetwork(double maxSeconds = 10);

/// For tests: the responder sees each request as it is sent, in place of the network, and its answer (a status and a
/// body, or an error) arrives with the next poll. It lasts until the statics reset.
void SetResponder(Responder responder);

}  // namespace Http
}  // namespace platform
