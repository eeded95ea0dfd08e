#include "platform/host/WindowHost.h"

#include <SDL.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Timings.h"
#include "platform/device/Device.h"
#include "platform/device/DirectoryLock.h"
#include "platform/device/Preferences.h"
#include "platform/host/DisplayBoxLocale.h"
#include "platform/host/FramePacer.h"
#include "platform/host/GlWindow.h"
#include "platform/host/HostOptions.h"
#include "platform/host/Input.h"
#include "platform/host/RunningGameWindow.h"
#include "platform/host/X11Rectangles.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/WindowPresenter.h"
#include "platform/scene/DataNode.h"
#include "platform/scene/FrameTime.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

using SteadyClock = FramePacer::Clock;

constexpr int MIN_WINDOW_SIDE = 200;

Vector2Int PhoneThatFitsTheDesktop() {
    SDL_Rect usable{0, 0, 1920, 1080};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int height = std::min(usable.h * 9 / 10, 1600);
    return {height * 9 / 16, height};
}

std::optional<KeyCode> ToKeyCode(SDL_Keycode key) {
    static constexpr std::pair<SDL_Keycode, KeyCode> KEYS[] = {
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_RETURN, KeyCode::Return},  {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_DELETE, KeyCode::Delete}, {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_HOME, KeyCode::Home},     {SDLK_END, KeyCode::End}};
    const auto found = std::ranges::find(KEYS, key, &std::pair<SDL_Keycode, KeyCode>::first);
    return found == std::end(KEYS) ? std::nullopt : std::optional(found->second);
}

/// The game in a window: the mouse is its touch, and minimising pauses it.
class WindowHost : public Object {
public:
    explicit WindowHost(const HostOptions& options)
        : window_(GlWindow::Kind::OnDisplay, [&options] { return options.size.value_or(PhoneThatFitsTheDesktop()); }) {
        SDL_SetWindowTitle(window(), Application::productName().c_str());
        SDL_SetWindowMinimumSize(window(), MIN_WINDOW_SIDE, MIN_WINDOW_SIDE);
        SDL_SetWindowPosition(window(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        // Read on a worker, and set once read: its page is decoded whole, which the first frame need not wait for.
        icon_ = std::async(std::launch::async, &WindowHost::ReadIcon);
        SDL_ShowWindow(window());
        SDL_GL_SetSwapInterval(1);
        if (device_.drawsInSoftware()) {
            WindowPresenter::Get().setPutRectangle(X11RectanglesOn(window()));
        }
        Screen::setMetrics(HostOptions::MetricsFor(drawableSize(), options.dpi));
        Device::facts().isFreeWindow = true;
        Device::onMovedToBackground() += Bind(this, [this] { SDL_MinimizeWindow(window()); });
    }

    ~WindowHost() override { WindowPresenter::Get().setPutRectangle({}); }

    void Run(const std::string& sceneName) {
        // The first screen's pages, and those of what its first frame opens over it (a popup that asks the new player
        // for consent), are decoded together while it loads and makes its text, rather than one after the other as
        // the first frame draws them.
        std::optional<SpritePageWatch> firstScreen(std::in_place, &GraphicsDevice::DecodeAtOnce);
        Scene::Load(sceneName);
        while (!Scene::isQuitRequested()) {
            WaitForNextFrame();
            if (!paused_) {
                RunFrame();
                firstScreen.reset();
            }
            SetIconOnceRead();
        }
        Scene::NotifyQuit();
        Scene::Reset();
        Preferences::CloseAll();
    }

private:
    SDL_Window* window() const { return window_.handle(); }

    Vector2Int drawableSize() const {
        Vector2Int size;
        SDL_GL_GetDrawableSize(window(), &size.x, &size.y);
        return glm::max(size, 1);
    }

    /// The game's icon, or an empty picture where the art has none.
    static Bitmap ReadIcon() {
        const std::shared_ptr<Texture> icon = Texture::Find("brand/icon");
        return icon ? icon->bitmap() : Bitmap();
    }

    void SetIconOnceRead() {
        if (!icon_.valid() || icon_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return;
        }
        const Bitmap picture = icon_.get();
        if (picture.pixels().empty()) {
            return;
        }
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(), 32, SDL_PIXELFORMAT_RGBA32);
        for (int row = 0; row < picture.height(); ++row) {
            std::copy_n(&picture.at(0, picture.height() - 1 - row), picture.width(),
                        static_cast<Color32*>(surface->pixels) + row * picture.width());
        }
        SDL_SetWindowIcon(window(), surface);
        SDL_FreeSurface(surface);
    }

    void WaitForNextFrame() {
        const int wanted = FrameTime::current().targetFrameRate;
        pacer_.ScheduleNext(SteadyClock::now(), wanted);
        // The wait for the next frame is a wait for events, so that while the game idles at a low rate, a touch or
        // a key starts its frame at once instead of at the next tick.
        SDL_Event event;
        while (!Scene::isQuitRequested()) {
            if (paused_) {
                if (SDL_WaitEvent(&event)) {
                    Take(event);
                }
                continue;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(pacer_.due() - SteadyClock::now());
            if (left.count() <= 0) {
                std::this_thread::sleep_until(pacer_.due());
                break;
            }
            if (SDL_WaitEventTimeout(&event, static_cast<int>(left.count())) && Take(event)) {
                break;
            }
        }
        while (SDL_PollEvent(&event)) {
            Take(event);
        }
    }

    /// Handles the event, and tells whether its frame is due now.
    bool Take(const SDL_Event& event) {
        Handle(event);
        return WantsItsFrameNow(event) && pacer_.Answer(SteadyClock::now(), FrameTime::current().targetFrameRate);
    }

    static bool WantsItsFrameNow(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEWHEEL:
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            case SDL_TEXTINPUT:
                return true;
            case SDL_MOUSEMOTION:
                return (event.motion.state & SDL_BUTTON_LMASK) != 0;
            case SDL_WINDOWEVENT:
                return event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                       event.window.event == SDL_WINDOWEVENT_EXPOSED;
            default:
                return false;
        }
    }

    void RunFrame() {
        Screen::Metrics metrics = Screen::metrics();
        metrics.width = drawableSize().x;
        metrics.height = drawableSize().y;
        Screen::setMetrics(metrics);

        const SteadyClock::time_point now = SteadyClock::now();
        // When the frame that answers a touch starts, by the steady clock that every process here shares, for a
        // benchmark to set beside the moment it touched.
        if (std::exchange(touchUnanswered_, false)) {
            Timings::Note("touch", Milliseconds(now.time_since_epoch()));
        }
        DirectoryLock::KeepTheFileInPlace();
        Scene::RunFrame(std::chrono::duration<float>(now - std::exchange(lastFrame_, now)).count());
        const FramePacer::Drawing drawing = pacer_.TakeDrawing(now, FrameTime::current().targetFrameRate, mustShow_);
        if (drawing != FramePacer::Drawing::None) {
            auto shown = WindowPresenter::Shown::Whole;
            Log::Guarded([&] {
                shown =
                    RenderCamerasToWindow(std::exchange(mustShow_, false), drawing == FramePacer::Drawing::WhatMoved);
            });
            pacer_.Moved(WindowPresenter::Get().farthestMove());
            // How far what moves stepped in pixels, for a benchmark to tell a smooth motion from a stepping one.
            if (Timings::IsOn()) {
                Timings::Note("moved", WindowPresenter::Get().farthestMove());
            }
            // A frame that would show the same picture presents nothing: the swap costs as much as a fill.
            if (shown == WindowPresenter::Shown::Whole) {
                SDL_GL_SwapWindow(window());
            }
        }
        if (Timings::IsOn()) {
            Timings::Note("work", Milliseconds(SteadyClock::now() - now));
        }
    }

    static double Milliseconds(SteadyClock::duration span) {
        return std::chrono::duration<double, std::milli>(span).count();
    }

    Vector2 ToScreen(int x, int y) const {
        Vector2Int size;
        SDL_GetWindowSize(window(), &size.x, &size.y);
        return Vector2(x + 0.5f, size.y - y - 0.5f) * Vector2(drawableSize()) / Vector2(size);
    }

    void Handle(const SDL_Event& event) {
        touchUnanswered_ = touchUnanswered_ || event.type == SDL_MOUSEBUTTONDOWN;
        switch (event.type) {
            case SDL_QUIT:  // Also for SIGINT and SIGTERM.
                return Scene::RequestQuit();
            case SDL_WINDOWEVENT:
                return HandleWindow(event.window.event);
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    const Vector2 position = ToScreen(event.button.x, event.button.y);
                    event.button.state == SDL_PRESSED ? Input::Feed::Press(position) : Input::Feed::Release(position);
                }
                return;
            case SDL_MOUSEMOTION:
                return Input::Feed::Move(ToScreen(event.motion.x, event.motion.y));
            case SDL_MOUSEWHEEL:
                return Input::Feed::Scroll({event.wheel.preciseX, event.wheel.preciseY});
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                return HandleKey(event.key);
            case SDL_TEXTINPUT:
                return Input::Feed::Type(event.text.text);
        }
    }

    static void HandleKey(const SDL_KeyboardEvent& event) {
        const std::optional<KeyCode> key = ToKeyCode(event.keysym.sym);
        if (key && !(event.repeat && key == KeyCode::Escape)) {
            event.state == SDL_PRESSED ? Input::Feed::KeyDown(*key) : Input::Feed::KeyUp(*key);
        }
    }

    void HandleWindow(int change) {
        switch (change) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                mustShow_ = true;
                return;
            case SDL_WINDOWEVENT_MINIMIZED:
                return SetPaused(true);
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                return SetPaused(false);
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                SetPaused(false);
                return Scene::NotifyFocus(true);
            case SDL_WINDOWEVENT_FOCUS_LOST:
                Input::Feed::Cancel();
                return Scene::NotifyFocus(false);
        }
    }

    void SetPaused(bool paused) {
        if (std::exchange(paused_, paused) != paused) {
            Scene::NotifyPause(paused);
        }
    }

    GlWindow window_{GlWindow::Kind::OnDisplay};
    GraphicsDevice device_;
    SteadyClock::time_point lastFrame_ = SteadyClock::now();
    FramePacer pacer_;
    std::future<Bitmap> icon_;
    bool touchUnanswered_ = false;
    bool paused_ = false;
    /// The window lost its picture, or was never given one.
    bool mustShow_ = true;
};

}  // namespace

namespace {

/// In a box of the display's own: with the video driver up, the box does not need a helper program that may be
/// missing. The X display's box draws with the display's own fonts, which often lack some characters of Chinese and
/// Japanese, so it gives the English words below the player's own, and alone where those fonts cannot draw every
/// character of them, the box refuses them, or no locale here can carry them.
void ShowRefusal(const std::string& argProgram, const RefusalBox& argBox) {
    bool canShowWords = ChooseDisplayBoxLocale();
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Without a driver up, the box falls back on the X display's own where there is one.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (canShowWords && (driver == nullptr || std::string_view(driver) == "x11")) {
        canShowWords = DisplayBoxFonts().DrawsAll(argBox.both);
    }
    const auto show = [](const std::string& argText) {
        return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Application::productName().c_str(), argText.c_str(),
                                        nullptr) == 0;
    };
    if (!(canShowWords && show(OneSentenceALine(argBox.both))) && !show(OneSentenceALine(argBox.english))) {
        fmt::print(stderr, "{}: {}\n", argProgram, SDL_GetError());
    }
    if (video) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

/// The group of the process that runs beside this one, while it runs.
volatile sig_atomic_t besideGroup = 0;

/// Takes the process beside, and all it started, along, and then ends as the signal would have ended it.
void EndWithWhatRunsBeside(int signal) {
    if (besideGroup > 0) {
        kill(-besideGroup, SIGKILL);
    }
    struct sigaction ending {};
    ending.sa_handler = SIG_DFL;
    sigemptyset(&ending.sa_mask);
    sigaction(signal, &ending, nullptr);
    raise(signal);
}

std::string WordsFor(const RefusalWords& argWords, Refusal argRefusal) {
    return argWords ? argWords(argRefusal) : std::string();
}

/// A refusal is a short message: its window is no bigger than it needs.
constexpr Vector2Int REFUSAL_WINDOW_SIZE{760, 520};

std::string& ShownReason() {
    static std::string reason;
    return reason;
}

/// In a small window of the game's own. The data folder is another game's, or cannot be had, so what the window keeps
/// (its language, say) goes to a folder of its own, which goes with it. False where no window can be opened here.
bool ShowRefusalScene(const std::string& argProgram, const HostOptions& argOptions, const std::string& argScene,
                      const std::string& argReason) {
    std::string place = (std::filesystem::temp_directory_path() / (argProgram + "-refusal-XXXXXX")).string();
    if (mkdtemp(place.data()) == nullptr) {
        fmt::print(stderr, "{}: no folder for the refusal's window ({})\n", argProgram, std::strerror(errno));
        return false;
    }
    bool shown = false;
    try {
        Paths::setDataDirectory(place);
        if (std::optional<DirectoryLock> lock = DirectoryLock::TryTake(place)) {
            DirectoryLock::HoldForTheDataDirectory(std::move(*lock));
        }
        ShownReason() = argReason;
        HostOptions options = argOptions;
        options.size = REFUSAL_WINDOW_SIZE;
        WindowHost(options).Run(argScene);
        shown = true;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}: {}\n", argProgram, failure.what());
    }
    std::error_code ignored;
    std::filesystem::remove_all(place, ignored);
    return shown;
}

}  // namespace

void RunInAProcessThatEndsWithThisOne(const std::function<void()>& work) {
    const pid_t parent = getpid();
    // Held back until this process takes the child along when it ends: one that came before would end this process
    // alone, and leave what the child started.
    sigset_t endingSignals{};
    sigset_t maskBefore{};
    sigemptyset(&endingSignals);
    for (const int signal : ENDING_SIGNALS) {
        sigaddset(&endingSignals, signal);
    }
    sigprocmask(SIG_BLOCK, &endingSignals, &maskBefore);
    const pid_t child = fork();
    if (child < 0) {
        sigprocmask(SIG_SETMASK, &maskBefore, nullptr);
        work();
        return;
    }
    if (child == 0) {
        // A group of its own, which a signal can reach whole, with whatever it starts.
        setpgid(0, 0);
        // Should this process end by a signal that nothing can catch.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        sigprocmask(SIG_SETMASK, &maskBefore, nullptr);
        if (getppid() != parent) {
            _exit(0);
        }
        // SDL would take these signals as a quit, which nobody reads while a box is up.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        try {
            work();
        } catch (...) {
            // Nobody is left to tell it to.
        }
        _exit(0);
    }
    // Set here too, so that a signal that comes before the child has set it finds the group.
    setpgid(child, child);
    besideGroup = child;
    struct sigaction ending {};
    ending.sa_handler = EndWithWhatRunsBeside;
    sigemptyset(&ending.sa_mask);
    std::vector<std::pair<int, struct sigaction>> before;
    for (const int signal : ENDING_SIGNALS) {
        struct sigaction was {};
        // One meant to be ignored still is.
        if (sigaction(signal, nullptr, &was) == 0 && was.sa_handler != SIG_IGN) {
            sigaction(signal, &ending, nullptr);
            before.emplace_back(signal, was);
        }
    }
    sigprocmask(SIG_SETMASK, &maskBefore, nullptr);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    besideGroup = 0;
    for (const auto& [signal, was] : before) {
        sigaction(signal, &was, nullptr);
    }
}

RefusalBox RefusalBoxText(Refusal refusal, const std::string& words, const std::string& reason) {
    const std::string product = Application::productName();
    const std::string sentence = refusal == Refusal::AlreadyRunning
                                     ? product + " is already running with this data folder"
                                     : product + " cannot lock its data folder";
    const std::string why = reason.empty() ? "" : " (" + reason + ")";
    if (words.empty()) {
        return {sentence + why + ".", sentence + why + "."};
    }
    // The English texts begin with the same words, and say the rest as well.
    if (words.starts_with(sentence)) {
        const std::string english = sentence + why + words.substr(sentence.size());
        return {english, english};
    }
    return {sentence + why + ".", words + "\n\n" + sentence + why + "."};
}

const std::string& RefusalReason() {
    return ShownReason();
}

int RunInWindow(int argumentCount, char** arguments, const std::string& sceneName, const RefusalWords& refusalWords,
                const RefusalScenes& refusalScenes, const std::vector<std::string>& readAhead) {
    HostOptions options;
    CLI::App commandLine("A match-3 puzzle game.");
    options.AddTo(commandLine);
    commandLine.add_option("LAUNCH_URL", Device::facts().launchUrl, "A link to open the game with");
    CLI11_PARSE(commandLine, argumentCount, arguments);
    const std::string program = Paths::FileName(arguments[0]);

    try {
        if (!Files::Exists(Paths::Asset("art/index.json"))) {
            throw std::runtime_error("the assets are missing from " + Paths::assetRoot());
        }
        if (!options.dataDirectory.empty()) {
            Paths::setDataDirectory(options.dataDirectory);
        }
        const auto refuse = [&](Refusal argRefusal, const std::string& argReason) {
            const std::string scene = refusalScenes ? refusalScenes(argRefusal) : std::string();
            if (scene.empty() || !ShowRefusalScene(program, options, scene, argReason)) {
                const RefusalBox box = RefusalBoxText(argRefusal, WordsFor(refusalWords, argRefusal), argReason);
                RunInAProcessThatEndsWithThisOne([&] { ShowRefusal(program, box); });
            }
            return EXIT_FAILURE;
        };
        const auto cannotLock = [&](const std::string& argReason) { return refuse(Refusal::CannotLock, argReason); };
        // Without a home there is no folder of the player's: the progress would go wherever the game was started.
        if (Paths::dataDirectory().empty()) {
            const std::string reason = "HOME is not set, and the account names no home folder";
            fmt::print(stderr,
                       "{}: no folder to keep the progress in ({}), so it does not play; --data-dir gives one\n",
                       program, reason);
            return cannotLock(reason);
        }
        // Held until the process ends, before anything reads the data directory: two games on one would each
        // overwrite the other's saves. A folder that cannot be locked is refused with its reason.
        std::optional<DirectoryLock> lock;
        try {
            lock = DirectoryLock::TryTake(Paths::dataDirectory());
        } catch (const FileError& failure) {
            const std::string reason = failure.code().message();
            fmt::print(stderr, "{}: cannot lock the data folder {} ({}), so it does not play on it\n", program,
                       Paths::dataDirectory(), reason);
            return cannotLock(reason);
        }
        if (!lock) {
            const std::string words = WordsFor(refusalWords, Refusal::AlreadyRunning);
            fmt::print(stderr, "{}: already running with the data folder {}: {}\n", program, Paths::dataDirectory(),
                       words.empty() ? RefusalBoxText(Refusal::AlreadyRunning, words).english : words);
            // The game the player already has is what they came for; the refusal only says why it came forward.
            BringForwardTheGameHolding(Paths::dataDirectory());
            return refuse(Refusal::AlreadyRunning, {});
        }
        DirectoryLock::HoldForTheDataDirectory(std::move(*lock));
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Video comes up before the worker that reads ahead starts: bringing it up may start the session's message
        // bus from a copy of this process, and a copy made while another thread holds a lock would wait for it
        // forever, and with it the game.
        const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        std::vector<std::string> toRead{"templates/" + sceneName};
        toRead.insert(toRead.end(), readAhead.begin(), readAhead.end());
        DataNode::ReadAhead(std::move(toRead));
        WindowHost(options).Run(sceneName);
        if (video) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}: {}\n", program, failure.what());
        return EXIT_FAILURE;
    }
}

}  // namespace platform
