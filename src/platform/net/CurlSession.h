#pragma once

#include <curl/curl.h>

#include <memory>
#include <optional>

#include "platform/net/Http.h"

namespace platform {

struct CurlLibrary;

/// One request on the network. Destroying it aborts the transfer.
class CurlSession {
public:
    explicit CurlSession(const HttpRequest& request);
    CurlSession(const CurlSession&) = delete;
    CurlSession& operator=(const CurlSession&) = delete;
    ~CurlSession();

    /// Moves every session on, without waiting.
    static void PumpAll();
    /// Sleeps until some session can move on, or for so long at most.
    static void AwaitActivity(int milliseconds);

    bool hasEnded() const { return result.has_value(); }

    /// The status, body and transport error, once the transfer has ended.
    std::optional<HttpResponse> TakeResponse();

private:
    void SetMethod(const HttpRequest& request);
    void SetHeaders(const HttpRequest& request);
    static size_t Receive(char* bytes, size_t size, size_t count, void* session);

    /// The loaded library's functions, or none when it could not be loaded.
    const CurlLibrary* curl;
    CURL* handle = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
    std::optional<CURLcode> result;
};

}  // namespace platform
