#pragma once

#include <dlfcn.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

/// A web server on a free port of this machine, for as long as it lives, as a program that does not link the server's
/// library sees it. The server, and the TLS library that it brings, lie in a module beside the program that is opened
/// when the first site starts: loading them starts TLS, which takes 3.7 MB resident and 0.1 MB of heap whether anything
/// is served or not. Each path answers as it was told, 200 "fine" by default, and the target of every request is noted.
class LoopbackSite {
public:
    struct Answer {
        int status = 200;
        std::string body = "fine";
        /// Before the answer; a stop cuts it short.
        std::chrono::milliseconds delay{0};
    };

    /// What the module gives: a site over HTTP, or over HTTPS with a certificate for 127.0.0.1 that nobody trusts when
    /// given a directory that is there to make it in (the files are gone from it once the site has started).
    using Maker = LoopbackSite* (*)(const char* argUntrustedIn);
    static constexpr const char* MODULE = "lumara-loopback.so";
    static constexpr const char* MAKER = "MakeLoopbackSite";

    LoopbackSite() = default;
    LoopbackSite(const LoopbackSite&) = delete;
    LoopbackSite& operator=(const LoopbackSite&) = delete;
    virtual ~LoopbackSite() = default;

    virtual std::string Url(const std::string& argPath = "") const = 0;
    virtual void Set(const std::string& argPath, Answer argAnswer) = 0;
    /// The targets requested since the last time, percent-encoding and all.
    virtual std::vector<std::string> TakeRequests() = 0;

    static std::unique_ptr<LoopbackSite> Start(const std::string& argUntrustedIn = "") {
        // Opened once and never closed: its servers' threads may outlive any one site.
        static const Maker make =
            Open((std::filesystem::read_symlink("/proc/self/exe").parent_path() / MODULE).string());
        return std::unique_ptr<LoopbackSite>(make(argUntrustedIn.c_str()));
    }

    /// The module's maker; throws, naming the module and why, where it cannot be had.
    static Maker Open(const std::string& argModule) {
        void* module = dlopen(argModule.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = dlerror();
            throw std::runtime_error("the web server's module could not be opened: " +
                                     std::string(why ? why : argModule));
        }
        const auto make = reinterpret_cast<Maker>(dlsym(module, MAKER));
        if (!make) {
            throw std::runtime_error("the web server's module " + argModule + " has no " + MAKER);
        }
        return make;
    }
};
