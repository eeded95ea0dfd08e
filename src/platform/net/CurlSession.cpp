#include "platform/net/CurlSession.h"

namespace platform {
namespace {

constexpr long MAX_REDIRECTS = 10;
/// Bodies are held in memory, so a server must not be able to send without end.
constexpr size_t MAX_BODY_BYTES = 64 << 20;

/// Lasts as long as the process, and with it the open connections.
CURLM* Multi() {
    static CURLM* const multi = (curl_global_init(CURL_GLOBAL_DEFAULT), curl_multi_init());
    return multi;
}

}  // namespace

CurlSession::CurlSession(const HttpRequest& request) {
    CURLM* multi = Multi();
    handle = curl_easy_init();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("https:") ? "https" : "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, request.followsRedirects ? 1L : 0L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, long{std::max(request.timeoutSeconds, 0)});
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_PRIVATE, this);
    SetMethod(request);
    SetHeaders(request);
    if (curl_multi_add_handle(multi, handle) != CURLM_OK) {
        result = CURLE_FAILED_INIT;
    }
}

CurlSession::~CurlSession() {
    curl_multi_remove_handle(Multi(), handle);
    curl_easy_cleanup(handle);
    curl_slist_free_all(headers);
}

void CurlSession::SetMethod(const HttpRequest& request) {
    if (request.method == "POST" || request.method == "PUT") {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    if (request.method == "HEAD") {
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET" && request.method != "POST") {
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
}

void CurlSession::SetHeaders(const HttpRequest& request) {
    for (const auto& [name, value] : request.headers) {
        // To curl "Name:" removes a header, and "Name;" sends an empty one.
        headers = curl_slist_append(headers, (value.empty() ? name + ";" : name + ": " + value).c_str());
    }
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
}

size_t CurlSession::Receive(char* bytes, size_t size, size_t count, void* session) {
    std::string& body = static_cast<CurlSession*>(session)->body;
    body.append(bytes, size * count);
    return body.size() <= MAX_BODY_BYTES ? size * count : 0;
}

void CurlSession::PumpAll() {
    int count = 0;
    curl_multi_perform(Multi(), &count);
    while (const CURLMsg* message = curl_multi_info_read(Multi(), &count)) {
        void* session = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &session);
        static_cast<CurlSession*>(session)->result = message->data.result;
    }
}

void CurlSession::AwaitActivity(int milliseconds) {
    curl_multi_poll(Multi(), nullptr, 0, milliseconds, nullptr);
}

std::optional<HttpResponse> CurlSession::TakeResponse() {
    if (!result) {
        return std::nullopt;
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse response{.status = int(status), .body = std::move(body)};
    if (result != CURLE_OK) {
        response.error = *errorText ? errorText : curl_easy_strerror(*result);
    }
    return response;
}

}  // namespace platform
