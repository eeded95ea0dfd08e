#include <cerrno>
#include <fstream>
#include <limits>
#include <map>
#include <set>

#include <fmt/format.h>

#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Random.h"
#include "platform/base/Settings.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectUtility.h"
#include "platform/device/Device.h"
#include "platform/host/HostOptions.h"
#include "platform/host/Input.h"
#include "platform/net/Http.h"
#include "platform/render/Camera.h"
#include "platform/render/WindowPresenter.h"
#include "platform/scene/FrameTime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/text/Text.h"
#include "scenarios/runner/Scenario.h"

namespace {

/// Scripts give points as fractions of the screen, from its top left.
Vector2 TakePoint(Scenario& argScenario, ScenarioWords& argWords) {
    if (!argWords.NextIsNumber()) {
        return argScenario.AwaitTapPoint(argWords.TakeWord());
    }
    const float x = argWords.TakeNumber();
    return Vector2(x, 1 - argWords.TakeNumber()) * Vector2(Screen::width(), Screen::height());
}

Scenario::Command WaitForTarget(bool argPresent) {
    return [argPresent](Scenario& argScenario, ScenarioWords& argWords) {
        const ScenarioWords::Word target = argWords.TakeWord();
        argScenario.WaitUntil([&] { return Scenario::FindAll(target).empty() != argPresent; },
                              "'" + target.text + (argPresent ? "'" : "' to go"),
                              argWords.empty() ? Scenario::WATCHDOG_SECONDS : argWords.TakeNumber());
    };
}

Scenario::Command ExpectTarget(bool argPresent) {
    return [argPresent](Scenario& argScenario, ScenarioWords& argWords) {
        argScenario.Boot();
        if (Scenario::FindAll(argWords.TakeWord()).empty() == argPresent) {
            throw ScenarioFailure(argPresent ? "it is not there" : "it is there");
        }
    };
}

/// Fails at the first frame of that time without the target, as when something is taken away before it can be read.
void ExpectStays(Scenario& argScenario, ScenarioWords& argWords) {
    const ScenarioWords::Word target = argWords.TakeWord();
    const float seconds = argWords.TakeNumber();
    argScenario.Boot();
    for (int frame = 0; frame * Scenario::FRAME_SECONDS < seconds; ++frame) {
        if (Scenario::FindAll(target).empty()) {
            throw ScenarioFailure(fmt::format("it went after {:.2f} s", frame * Scenario::FRAME_SECONDS));
        }
        argScenario.RunFrames();
    }
}

Scenario::Command Relaunch(bool argInOrder) {
    return [argInOrder](Scenario& argScenario, ScenarioWords& argWords) {
        argScenario.Stop(argInOrder);
        Device::facts().launchUrl = argWords.empty() ? "" : argWords.Take();
    };
}

Scenario::Command SetPaused(bool argPaused) {
    return [argPaused](Scenario&, ScenarioWords&) {
        Scene::NotifyFocus(!argPaused);
        Scene::NotifyPause(argPaused);
    };
}

void ChooseScenes(Scenario& argScenario, ScenarioWords& argWords) {
    argScenario.Stop(true);
    for (argScenario.scenes.clear(); !argWords.empty();) {
        argScenario.scenes.push_back(argWords.Take());
    }
}

void Load(Scenario& argScenario, ScenarioWords& argWords) {
    argScenario.Boot();
    const Template<> loaded(argWords.Take());
    const auto parents = argWords.empty() ? std::vector<Ref<SceneObject>>(1) : Scenario::FindAll(argWords.TakeWord());
    if (parents.empty()) {
        throw ScenarioFailure("the parent is not there");
    }
    loaded.Instantiate(parents.front() ? &parents.front()->transform() : nullptr);
    argScenario.RunFrames();
}

void Drag(Scenario& argScenario, ScenarioWords& argWords) {
    const Vector2 from = TakePoint(argScenario, argWords);
    const Vector2 to = TakePoint(argScenario, argWords);
    argScenario.Drag(from, to, argWords.empty() ? 0.2f : argWords.TakeNumber());
}

/// As a player taps what has just come into sight, without waiting for it to be at rest and uncovered.
void TapAtOnce(Scenario& argScenario, ScenarioWords& argWords) {
    argScenario.Boot();
    const ScenarioWords::Word target = argWords.TakeWord();
    const std::optional<Vector2> point = Scenario::FindTapPoint(target);
    if (!point) {
        throw ScenarioFailure("'" + target.text + "' cannot be reached now");
    }
    argScenario.Tap(*point);
}

void Resize(Scenario&, ScenarioWords& argWords) {
    const std::optional<Vector2Int> size = HostOptions::ParseSize(argWords.Take());
    if (!size) {
        throw ScenarioFailure("expected a size such as 540x960");
    }
    Screen::setMetrics(
        HostOptions::MetricsFor(*size, argWords.empty() ? std::nullopt : std::optional(argWords.TakeNumber())));
}

void Screenshot(Scenario& argScenario, ScenarioWords& argWords) {
    const std::string name = argWords.Take();
    argScenario.RunFrames();
    if (argWords.empty()) {
        argScenario.SaveScreenshot(name);
        return;
    }
    const int count = argWords.TakeInt();
    const float interval = argWords.TakeNumber();
    for (int i = 0; i < count; ++i) {
        argScenario.SaveScreenshot(fmt::format("{}-{:02}", name, i));
        argScenario.Wait(interval);
    }
}

/// Draws the frames of so many seconds into a picture kept between them, as a window does, and fails when any but the
/// first two draws something again: a view that holds still costs no drawing, whatever moves out of sight. The first
/// draws the picture, and the second may draw again what a picture's pixels, known once drawn, turn out to hide.
void ExpectStill(Scenario& argScenario, ScenarioWords& argWords) {
    const float seconds = argWords.TakeNumber();
    argScenario.Boot();
    const RenderTexture kept(Screen::width(), Screen::height());
    RenderChanges(kept);
    argScenario.RunFrames();
    RenderChanges(kept);
    int redrawn = 0;
    const Action draw = [&] { redrawn += RenderChanges(kept) ? 1 : 0; };
    argScenario.onFrame += draw;
    argScenario.Wait(seconds);
    argScenario.onFrame -= draw;
    if (redrawn > 0) {
        throw ScenarioFailure(fmt::format("{} frames drew again", redrawn));
    }
}

/// Draws the frames of so many seconds into a picture kept between them, as a window does, and fails at the first that
/// is not, pixel for pixel, the picture drawn whole.
void ExpectKeptAsWhole(Scenario& argScenario, ScenarioWords& argWords) {
    const float seconds = argWords.TakeNumber();
    argScenario.Boot();
    const RenderTexture kept(Screen::width(), Screen::height());
    int frame = 0;
    std::optional<std::string> wrong;
    const Action draw = [&] {
        RenderChanges(kept);
        const Bitmap whole = CaptureScreen();
        const Bitmap drawn = kept.ReadPixels();
        if (!wrong && whole.pixels() != drawn.pixels()) {
            wrong = fmt::format("frame {} of the kept picture is not the picture drawn whole", frame);
        }
        ++frame;
    };
    argScenario.onFrame += draw;
    argScenario.Wait(seconds);
    argScenario.onFrame -= draw;
    if (wrong) {
        throw ScenarioFailure(*wrong);
    }
}

void ExpectFrameRate(Scenario& argScenario, ScenarioWords& argWords) {
    const int wanted = argWords.TakeInt();
    argScenario.Boot();
    if (const int rate = FrameTime::current().targetFrameRate; rate != wanted) {
        throw ScenarioFailure(fmt::format("the frame rate is {}", rate));
    }
}

void PrintTree(const SceneObject& argObject, int argDepth) {
    if (argObject.activeSelf()) {
        fmt::print("{:{}}{}\n", "", argDepth * 2, argObject.name());
        for (const auto& child : argObject.childObjects()) {
            PrintTree(*child, argDepth + 1);
        }
    }
}

void List(Scenario&, ScenarioWords& argWords) {
    if (!argWords.empty()) {
        for (const Ref<SceneObject>& object : Scenario::FindAll(argWords.TakeWord())) {
            PrintTree(*object, 0);
        }
        return;
    }
    for (const Text::Sighting& sighting : Text::FindVisible()) {
        fmt::print("\"{}\"  {}\n", sighting.plainText, sighting.text->sceneObject().path());
    }
}

/// What `watch-network` has seen.
std::vector<std::string> sentRequests;

void WatchNetwork(Scenario&, ScenarioWords&) {
    sentRequests.clear();
    Http::SetResponder([](const HttpRequest& argRequest) {
        sentRequests.push_back(argRequest.url);
        return HttpResponse{.error = "The network is being watched"};
    });
}

void ExpectSent(Scenario&, ScenarioWords& argWords) {
    if (std::ssize(sentRequests) != argWords.TakeInt()) {
        throw ScenarioFailure(fmt::format("{} were sent: {}", sentRequests.size(), fmt::join(sentRequests, ", ")));
    }
}

/// The pixels that an object's rectangle covers, from its lower left to its upper right.
void ExpectOnScreen(Scenario&, ScenarioWords& argWords) {
    const ScenarioWords::Word target = argWords.TakeWord();
    const auto objects = Scenario::FindAll(target);
    if (objects.empty()) {
        throw ScenarioFailure(target.text + " is not there");
    }
    for (const Ref<SceneObject>& object : objects) {
        const auto [low, high] = Scenario::ScreenArea(*object);
        if (low.x < -0.5f || low.y < -0.5f || high.x > Screen::width() + 0.5f || high.y > Screen::height() + 0.5f) {
            throw ScenarioFailure(object->path() + " reaches past the edge of the screen");
        }
    }
}

void ExpectApart(Scenario&, ScenarioWords& argWords) {
    const ScenarioWords::Word first = argWords.TakeWord(), second = argWords.TakeWord();
    const auto these = Scenario::FindAll(first), those = Scenario::FindAll(second);
    if (these.empty() || those.empty()) {
        throw ScenarioFailure((these.empty() ? first : second).text + " is not there");
    }
    for (const Ref<SceneObject>& one : these) {
        const auto [lowA, highA] = Scenario::ScreenArea(*one);
        for (const Ref<SceneObject>& other : those) {
            const auto [lowB, highB] = Scenario::ScreenArea(*other);
            // A shared edge, or a pixel of rounding, is not an overlap.
            const Vector2 overlap = glm::min(highA, highB) - glm::max(lowA, lowB);
            if (overlap.x > 1 && overlap.y > 1) {
                throw ScenarioFailure(fmt::format("{} covers {} by {:.0f}x{:.0f} pixels", one->path(), other->path(),
                                                  overlap.x, overlap.y));
            }
        }
    }
}

/// Where the object is among its siblings, and each above it up to its root canvas: the order in which that canvas
/// draws them.
std::vector<int> DrawingPlace(const SceneObject& argObject, const Canvas& argRoot) {
    std::vector<int> place;
    for (Ref<Transform> at = argObject.transform(); at && at.get() != &argRoot.transform(); at = at->parent()) {
        place.insert(place.begin(), at->siblingIndex());
    }
    return place;
}

/// The first is drawn before the second, on the same canvas, so that the second comes over it.
void ExpectDrawnUnder(Scenario&, ScenarioWords& argWords) {
    const ScenarioWords::Word lower = argWords.TakeWord(), upper = argWords.TakeWord();
    const auto these = Scenario::FindAll(lower), those = Scenario::FindAll(upper);
    if (these.empty() || those.empty()) {
        throw ScenarioFailure((these.empty() ? lower : upper).text + " is not there");
    }
    const Ref<Canvas> canvas = these.front()->GetComponentInParent<Canvas>();
    const Ref<Canvas> other = those.front()->GetComponentInParent<Canvas>();
    if (!canvas || !other || canvas->rootCanvas() != other->rootCanvas()) {
        throw ScenarioFailure(lower.text + " is drawn on another canvas than " + upper.text);
    }
    const Canvas& root = *canvas->rootCanvas();
    if (!(DrawingPlace(*these.front(), root) < DrawingPlace(*those.front(), root))) {
        throw ScenarioFailure(lower.text + " is drawn over " + upper.text);
    }
}

/// With a text, whether the file holds it.
Scenario::Command ExpectFile(bool argExists) {
    return [argExists](Scenario&, ScenarioWords& argWords) {
        const std::string name = argWords.Take();
        const std::string path = Paths::Join(Paths::dataDirectory(), name);
        if (!argWords.empty()) {
            const std::string text = argWords.Take();
            const std::optional<std::string> bytes = Files::Exists(path) ? Files::TryRead(path) : std::nullopt;
            if ((bytes && bytes->find(text) != std::string::npos) != argExists) {
                throw ScenarioFailure(name + (argExists ? " lacks " : " holds ") + text);
            }
        } else if ((Files::Exists(path) || Files::DirectoryExists(path)) != argExists) {
            throw ScenarioFailure(name + (argExists ? " is missing" : " is there"));
        }
    };
}

/// `expect-mapped NAME...` and `expect-unmapped NAME...`: whether the process maps a library of each name, as "libssl"
/// for libssl.so.3 of any folder and version.
Scenario::Command ExpectMapped(bool argMapped) {
    return [argMapped](Scenario&, ScenarioWords& argWords) {
        std::set<std::string> mapped;
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);) {
            if (const size_t slash = line.rfind('/'); slash != std::string::npos) {
                const std::string file = line.substr(slash + 1);
                mapped.insert(file.substr(0, file.find(".so")));
            }
        }
        while (!argWords.empty()) {
            if (const std::string name = argWords.Take(); mapped.contains(name) != argMapped) {
                throw ScenarioFailure(name + (argMapped ? " is not mapped" : " is mapped"));
            }
        }
    };
}

/// From here on the data directory refuses writes as a full disk (ENOSPC) or a spent disk quota (EDQUOT) would, at the
/// first byte, or as a read-only folder (EROFS), one the game may not write to (EACCES) or a path past the system's
/// limit (ENAMETOOLONG) would, at opening; `refuse-writes off` ends it.
void RefuseWrites(Scenario&, ScenarioWords& argWords) {
    static const std::map<std::string, int, std::less<>> REASONS{
        {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}, {"EROFS", EROFS}, {"EACCES", EACCES}, {"ENAMETOOLONG", ENAMETOOLONG},
    };
    const std::string word = argWords.Take();
    if (word == "off") {
        return Files::SetChangeHook({});
    }
    const auto reason = REASONS.find(word);
    if (reason == REASONS.end()) {
        throw ScenarioFailure("no such refusal: " + word);
    }
    // As the system's own calls give it, in the system's category.
    const std::error_code code(reason->second, std::system_category());
    // A full disk still opens files and renames them; it refuses the bytes.
    const Files::Change refused =
        reason->second == ENOSPC || reason->second == EDQUOT ? Files::Change::Write : Files::Change::Open;
    Files::SetChangeHook([code, refused](Files::Change argChange, const std::string& argPath, size_t&) {
        if (argChange == refused && argPath.starts_with(Paths::Join(Paths::dataDirectory(), ""))) {
            throw FileError(refused == Files::Change::Write ? FileError::Step::Transfer : FileError::Step::Open, code,
                            argPath);
        }
    });
}

/// The device sleeps with the game open, and wakes that much later: the calendar and the boot clock move on together.
void Sleep(TimeSpan argSpan) {
    if (argSpan < TimeSpan()) {
        throw ScenarioFailure("a device sleeps forward only");
    }
    Clock::Advance(argSpan.totalSeconds());
}

const bool ADDED = Scenario::AddCommands({
    {"scene", &ChooseScenes},
    {"load", &Load},
    {"wait", [](Scenario& argScenario, ScenarioWords& argWords) { argScenario.Wait(argWords.TakeNumber()); }},
    {"wait-for", WaitForTarget(true)},
    {"wait-gone", WaitForTarget(false)},
    {"expect", ExpectTarget(true)},
    {"expect-no", ExpectTarget(false)},
    {"expect-stays", &ExpectStays},
    {"tap", [](Scenario& argScenario, ScenarioWords& argWords) { argScenario.Tap(TakePoint(argScenario, argWords)); }},
    {"tap-at-once", &TapAtOnce},
    {"drag", &Drag},
    {"back", [](Scenario& argScenario, ScenarioWords&) { argScenario.PressBack(); }},
    {"type", [](Scenario&, ScenarioWords& argWords) { Input::Feed::Type(argWords.Take()); }},
    {"resize", &Resize},
    {"pause", SetPaused(true)},
    {"resume", SetPaused(false)},
    {"restart", Relaunch(true)},
    {"kill", Relaunch(false)},
    {"reboot",
     [](Scenario& argScenario, ScenarioWords& argWords) {
         argScenario.Stop(false);
         Clock::RestartMachine();
         Clock::Advance(argWords.TakeNumber());
     }},
    {"days",
     [](Scenario&, ScenarioWords& argWords) { Clock::MoveCalendar(TimeSpan::FromDays(argWords.TakeNumber())); }},
    {"sleep", [](Scenario&, ScenarioWords& argWords) { Sleep(TimeSpan::FromDays(argWords.TakeNumber())); }},
    {"sleep-until",
     [](Scenario&, ScenarioWords& argWords) { Sleep(DateTime::Parse(argWords.Take()).value() - Clock::Now()); }},
    {"date",
     [](Scenario&, ScenarioWords& argWords) {
         Clock::MoveCalendar(DateTime::Parse(argWords.Take()).value() - Clock::Now());
     }},
    {"locale", [](Scenario&, ScenarioWords& argWords) { Device::facts().locale = argWords.Take(); }},
    {"window", [](Scenario&, ScenarioWords&) { Device::facts().isFreeWindow = true; }},
    {"offline", [](Scenario&, ScenarioWords&) { Device::facts().isInternetReachable = false; }},
    {"online", [](Scenario&, ScenarioWords&) { Device::facts().isInternetReachable = true; }},
    {"setting",
     [](Scenario&, ScenarioWords& argWords) {
         const std::string key = argWords.Take();
         Settings::Override(key, argWords.Take());
     }},
    {"file",
     [](Scenario&, ScenarioWords& argWords) {
         const std::string path = Paths::Join(Paths::dataDirectory(), argWords.Take());
         Files::WriteAtomically(path, argWords.Take());
     }},
    {"seed", [](Scenario&, ScenarioWords& argWords) { Seeds::Reset(static_cast<uint64_t>(argWords.TakeInt())); }},
    {"refuse-writes", &RefuseWrites},
    {"expect-on-screen", &ExpectOnScreen},
    {"expect-apart", &ExpectApart},
    {"expect-drawn-under", &ExpectDrawnUnder},
    {"expect-file", ExpectFile(true)},
    {"expect-no-file", ExpectFile(false)},
    {"expect-mapped", ExpectMapped(true)},
    {"expect-unmapped", ExpectMapped(false)},
    {"watch-network", &WatchNetwork},
    {"expect-sent", &ExpectSent},
    {"allow-error", [](Scenario& argScenario, ScenarioWords& argWords) { argScenario.AllowError(argWords.Take()); }},
    {"shot", &Screenshot},
    {"expect-still", &ExpectStill},
    {"expect-kept-as-whole", &ExpectKeptAsWhole},
    {"expect-frame-rate", &ExpectFrameRate},
    {"list", &List},
});

}  // namespace
