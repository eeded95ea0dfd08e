/*
 * Runs HTTP requests through libcurl, which is opened at run time when the first session is made.
 * Each session owns one easy handle and adds it to a single multi handle shared by the whole
 * process. PumpAll moves the transfers on together: Receive gathers the bodies, and the result of
 * a finished transfer is written to its session, found through the pointer stored in the handle.
 * TakeResponse then turns that result into a response. A session that could not start has its
 * result set by the constructor, so callers meet the failure on the same path.
 */
#include "platform/net/CurlSession.h"

#include <dlfcn.h>

#include <chrono>
#include <thread>

#include <fmt/format.h>

namespace platform {

/// The library and those it brings (TLS, names, authentication) are loaded with the first request rather than as
/// the program starts: a run that never goes online does not hold their pages, nor fill in their addresses.
struct CurlLibrary {
    // The types come from curl's header through decltype, which evaluates nothing, so the program
    // needs no link to the library itself.
    decltype(&curl_global_init) globalInit;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
    /// Lasts as long as the process, and with it the open connections.
    CURLM* multi = nullptr;
};

namespace {

// A long because curl_easy_setopt is variadic and reads numeric options as long: an int here would
// not be converted. The same goes for the 0L, 1L and 2L below.
constexpr long MAX_REDIRECTS = 10;
/// Bodies are held in memory, so a server must not be able to send without end.
constexpr size_t MAX_BODY_BYTES = 64 << 20;

// Either curl is set and the failure is empty, or curl is unset and the failure says why.
struct LoadedCurl {
    std::optional<CurlLibrary> curl;
    /// Why it could not be loaded.
    std::string failure;
};

// Takes the pointer's type from the field it fills. Only the first missing name is noted; later
// ones leave the text as it is.
template <typename Function>
void Find(void* library, const char* name, Function& function, std::string& failure) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function && failure.empty()) {
        failure = fmt::format("the network library has no {}", name);
    }
}

LoadedCurl LoadCurl() {
    LoadedCurl loaded;
    // Never unloaded: its connections and threads of name lookups last as long as the process.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror may return null, which must not reach the formatter.
        const char* why = dlerror();
        loaded.failure = fmt::format("the network library could not be loaded: {}", why ? why : "unknown");
        return loaded;
    }
    CurlLibrary curl{};
    std::string& failure = loaded.failure;
    Find(library, "curl_global_init", curl.globalInit, failure);
    Find(library, "curl_multi_init", curl.multiInit, failure);
    Find(library, "curl_multi_add_handle", curl.multiAddHandle, failure);
    Find(library, "curl_multi_remove_handle", curl.multiRemoveHandle, failure);
    Find(library, "curl_multi_perform", curl.multiPerform, failure);
    Find(library, "curl_multi_info_read", curl.multiInfoRead, failure);
    Find(library, "curl_multi_poll", curl.multiPoll, failure);
    Find(library, "curl_easy_init", curl.easyInit, failure);
    Find(library, "curl_easy_setopt", curl.easySetopt, failure);
    Find(library, "curl_easy_getinfo", curl.easyGetinfo, failure);
    Find(library, "curl_easy_cleanup", curl.easyCleanup, failure);
    Find(library, "curl_easy_strerror", curl.easyStrerror, failure);
    Find(library, "curl_slist_append", curl.slistAppend, failure);
    Find(library, "curl_slist_free_all", curl.slistFreeAll, failure);
    // One missing function refuses the whole library, so a CurlLibrary handed out has no null
    // function. The global set-up has to come before any other call to curl.
    if (failure.empty()) {
        curl.globalInit(CURL_GLOBAL_DEFAULT);
        curl.multi = curl.multiInit();
        loaded.curl = curl;
    }
    return loaded;
}

// The static is filled on the first call alone, so a failed load is not tried again, and pointers
// into it stay valid for the sessions that keep them.
const LoadedCurl& Loaded() {
    static const LoadedCurl loaded = LoadCurl();
    return loaded;
}

/// None when the library could not be loaded.
const CurlLibrary* Library() {
    const LoadedCurl& loaded = Loaded();
    return loaded.curl ? &*loaded.curl : nullptr;
}

}  // namespace

CurlSession::CurlSession(const HttpRequest& request) : curl(Library()) {
    if (!curl) {
        // One byte is held back because format_to_n writes no terminator: the last zero of the
        // cleared buffer ends the text.
        fmt::format_to_n(errorText, sizeof(errorText) - 1, "{}", Loaded().failure);
        result = CURLE_FAILED_INIT;
        return;
    }
    handle = curl->easyInit();
    curl->easySetopt(handle, CURLOPT_URL, request.url.c_str());
    curl->easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // A URL that begins with "https:" may not be redirected to plain http, while one that begins
    // with "http:" may go to either.
    curl->easySetopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("https:") ? "https" : "http,https");
    curl->easySetopt(handle, CURLOPT_FOLLOWLOCATION, request.followsRedirects ? 1L : 0L);
    curl->easySetopt(handle, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl->easySetopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easySetopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Curl takes 0 as no limit, so a negative number is raised to it: -5 becomes 0, and 30 stays
    // 30.
    curl->easySetopt(handle, CURLOPT_TIMEOUT, long{std::max(request.timeoutSeconds, 0)});
    curl->easySetopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl->easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl->easySetopt(handle, CURLOPT_WRITEFUNCTION, &Receive);
    // The handle keeps this address, here and for CURLOPT_PRIVATE, and that of errorText, so a
    // session must stay where it was built. The deleted copy operations rule out moves too.
    curl->easySetopt(handle, CURLOPT_WRITEDATA, this);
    curl->easySetopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl->easySetopt(handle, CURLOPT_PRIVATE, this);
    SetMethod(request);
    SetHeaders(request);
    // Adding the handle sends nothing yet; the transfer moves when PumpAll next runs.
    if (curl->multiAddHandle(curl->multi, handle) != CURLM_OK) {
        result = CURLE_FAILED_INIT;
    }
}

// The handle leaves the multi handle before it is cleaned up, and the header list goes last, since
// curl keeps a pointer to it rather than a copy.
CurlSession::~CurlSession() {
    if (curl) {
        curl->multiRemoveHandle(curl->multi, handle);
        curl->easyCleanup(handle);
        curl->slistFreeAll(headers);
    }
}

void CurlSession::SetMethod(const HttpRequest& request) {
    if (request.method == "POST" || request.method == "PUT") {
        // The size must be set before the copy is made: curl would otherwise measure the body up
        // to its first zero byte. The copy lets the request go before the transfer ends.
        curl->easySetopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl->easySetopt(handle, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    // POST follows from setting the fields and GET is curl's default, so neither needs a verb. PUT
    // sets the fields and then replaces the verb; DELETE replaces the verb alone, and its body is
    // not sent. HEAD needs its own option, as with only the verb changed curl would wait for a
    // body.
    if (request.method == "HEAD") {
        curl->easySetopt(handle, CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET" && request.method != "POST") {
        curl->easySetopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
}

void CurlSession::SetHeaders(const HttpRequest& request) {
    for (const auto& [name, value] : request.headers) {
        // To curl "Name:" removes a header, and "Name;" sends an empty one.
        headers = curl->slistAppend(headers, (value.empty() ? name + ";" : name + ": " + value).c_str());
    }
    curl->easySetopt(handle, CURLOPT_HTTPHEADER, headers);
}

size_t CurlSession::Receive(char* bytes, size_t size, size_t count, void* session) {
    std::string& body = static_cast<CurlSession*>(session)->body;
    body.append(bytes, size * count);
    // Returning fewer bytes than were given makes curl end the transfer with a write error. A body
    // of exactly 67,108,864 bytes passes, and one byte more fails.
    return body.size() <= MAX_BODY_BYTES ? size * count : 0;
}

void CurlSession::PumpAll() {
    const CurlLibrary* curl = Library();
    if (!curl) {
        return;
    }
    int count = 0;
    curl->multiPerform(curl->multi, &count);
    while (const CURLMsg* message = curl->multiInfoRead(curl->multi, &count)) {
        void* session = nullptr;
        curl->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &session);
        // The cast holds because each handle added to the multi handle had its session stored by
        // the constructor. Only the result is noted here, so no session is destroyed while
        // messages are being read.
        static_cast<CurlSession*>(session)->result = message->data.result;
    }
}

void CurlSession::AwaitActivity(int milliseconds) {
    if (const CurlLibrary* curl = Library()) {
        // Unlike curl_multi_wait, this sleeps even when there is nothing to wait for, so a loop
        // around it does not spin.
        curl->multiPoll(curl->multi, nullptr, 0, milliseconds, nullptr);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

std::optional<HttpResponse> CurlSession::TakeResponse() {
    if (!result) {
        return std::nullopt;
    }
    long status = 0;
    if (curl) {
        curl->easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    }
    // The body is moved out, so the response is to be taken once. The status can be 200 beside an
    // error, as when the body grew past the limit.
    HttpResponse response{.status = int(status), .body = std::move(body)};
    if (result != CURLE_OK) {
        // Curl's detailed text comes first, then its general one for the code. Without the library
        // there is no easyStrerror to call, so errorText is used whatever it holds.
        response.error = *errorText || !curl ? errorText : curl->easyStrerror(*result);
    }
    return response;
}

}  // namespace platform
