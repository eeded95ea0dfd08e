/*
 * Keeps the list of HTTP transfers and gives their answers to callbacks from the frame loop. Send
 * makes a Transfer, which holds either an answer known at once, from a failed check or the
 * responder, or a CurlSession. Poll pumps the sessions, completes the transfers that have ended
 * and drops those no longer pending. AwaitNetwork only pumps and waits, leaving the callbacks to
 * the next Poll.
 */
#include "platform/net/Http.h"

#include <chrono>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Statics.h"
#include "platform/base/Strings.h"
#include "platform/net/CurlSession.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

constexpr int FIRST_ERROR_STATUS = 400;

/// Why the request cannot be sent, if it cannot.
std::optional<std::string> FindProblem(const HttpRequest& request) {
    if (request.url.empty()) {
        return "No address is set";
    }
    if (request.method.empty()) {
        return "The request has no method";
    }
    // A header's value may come from a server, and a line break in it would start another header.
    for (const auto& [name, value] : request.headers) {
        if ((name + value).find_first_of("\r\n") != std::string::npos) {
            return "A header contains a line break";
        }
    }
    return std::nullopt;
}

// Holds an answer or a session, not both. With neither it is finished or cancelled, and Poll
// removes it from the list.
class Transfer final : public HttpTransfer {
public:
    Transfer(HttpRequest toSend, Http::Completion completion, const Http::Responder& responder)
        : request(std::move(toSend)), onComplete(std::move(completion)) {
        // The check comes before the responder, so a responder never sees a request that could not
        // be sent.
        if (const auto problem = FindProblem(request)) {
            answer = HttpResponse{.error = *problem};
        } else if (responder) {
            answer = responder(request);
        } else {
            session.emplace(request);
        }
    }

    bool isPending() const override { return answer || session; }
    bool isOnNetwork() const { return session.has_value(); }
    // A session that has ended still counts as on the network until its response is taken, but
    // there is nothing left to wait for.
    bool isAwaitingNetwork() const { return session && !session->hasEnded(); }

    void Cancel() override {
        answer.reset();
        session.reset();
        onComplete = nullptr;
    }

    void CompleteIfEnded() {
        // A transfer cancelled by an earlier callback in the same poll has neither source, so it
        // yields nothing and stops here.
        std::optional<HttpResponse> response = session ? session->TakeResponse() : std::move(answer);
        if (!response) {
            return;
        }
        // The callback is copied and the transfer cleared before the call. The transfer is then no
        // longer pending even if the callback throws, and a callback that cancels its own transfer
        // does not destroy the function being run.
        const Http::Completion completion = onComplete;
        Cancel();
        response->url = request.url;
        // A transport error keeps its own text. Otherwise 404 becomes "HTTP status 404", while 399
        // still succeeds. This comes before the download, so that an error page does not replace
        // the file.
        if (response->succeeded() && response->status >= FIRST_ERROR_STATUS) {
            response->error = "HTTP status " + std::to_string(response->status);
        }
        if (response->succeeded() && !request.downloadPath.empty()) {
            MoveBodyToFile(*response);
        }
        completion(*response);
    }

private:
    void MoveBodyToFile(HttpResponse& response) const {
        try {
            // The body is emptied as it is handed over, so the callback gets none, whether or not
            // the write succeeds.
            Files::WriteAtomically(request.downloadPath, std::exchange(response.body, {}));
        } catch (const FileError& error) {
            response.error = error.what();
        }
    }

    HttpRequest request;
    Http::Completion onComplete;
    std::optional<HttpResponse> answer;
    std::optional<CurlSession> session;
};

struct Client {
    /// Others may hold a transfer, but none outlasts the run that started it.
    ~Client() { std::ranges::for_each(transfers, &Transfer::Cancel); }

    std::vector<std::shared_ptr<Transfer>> transfers;
    Http::Responder responder;
};

Static<Client> client;
const FrameHook POLL{FramePhase::Poll, &Http::Poll};

}  // namespace

void HttpRequest::SetHeader(std::string_view name, std::string_view value) {
    for (auto& header : headers) {
        if (Strings::EqualsIgnoreCase(header.first, name)) {
            // Only the value changes: setting "content-type" over "Content-Type" keeps the first
            // spelling and the header's place.
            header.second = value;
            return;
        }
    }
    headers.emplace_back(name, value);
}

std::optional<std::string> HttpRequest::FindHeader(std::string_view name) const {
    const auto found = std::ranges::find_if(
        headers, [&](const auto& header) { return Strings::EqualsIgnoreCase(header.first, name); });
    return found == headers.end() ? std::nullopt : std::optional(found->second);
}

std::shared_ptr<HttpTransfer> Http::Send(HttpRequest request, Completion onComplete) {
    // A responder runs here, inside Send, but its answer is held until Poll. If it throws, nothing
    // has been added to the list.
    auto transfer = std::make_shared<Transfer>(std::move(request), std::move(onComplete), client->responder);
    client->transfers.push_back(transfer);
    return transfer;
}

void Http::Poll() {
    // A copy, so that what a completion sends waits for the next poll.
    const auto transfers = client->transfers;
    // Skipped when no transfer has a session, so a run served by a responder does not load curl.
    if (std::ranges::any_of(transfers, &Transfer::isOnNetwork)) {
        CurlSession::PumpAll();
    }
    for (const auto& transfer : transfers) {
        Log::Guarded([&] { transfer->CompleteIfEnded(); });
    }
    // Works on the live list rather than the copy, so that transfers sent by the callbacks, which
    // are pending, stay.
    std::erase_if(client->transfers, std::not_fn(&Transfer::isPending));
}

int Http::pendingCount() {
    // Counted rather than taken from the list's size, since cancelled transfers stay in the list
    // until the next poll.
    return int(std::ranges::count_if(client->transfers, &Transfer::isPending));
}

void Http::AwaitNetwork(double maxSeconds) {
    constexpr int STEP_MILLISECONDS = 10;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    // The time is looked at between steps, so the wait can run over by about one step. With 0
    // seconds or less it returns without pumping.
    while (std::ranges::any_of(client->transfers, &Transfer::isAwaitingNetwork) &&
           std::chrono::steady_clock::now() < until) {
        CurlSession::PumpAll();
        CurlSession::AwaitActivity(STEP_MILLISECONDS);
    }
}

void Http::SetResponder(Responder responder) {
    client->responder = std::move(responder);
}

}  // namespace platform
