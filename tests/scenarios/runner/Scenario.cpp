/*
 * Runs test scripts against the game, frame by frame on a clock that the runner itself advances. A
 * script line is split into words, its first word picks a handler from a table that the command
 * files fill, and the handler drives the game through waits, taps and drags that all come down to
 * RunFrames. Errors the game logs are collected as they come and turned into a failure after each
 * frame and each command. The scenes are loaded on first need, and stopping clears them so that a
 * later command starts the game anew.
 */
#include "scenarios/runner/Scenario.h"

#include <limits>
#include <map>

#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/Parse.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/RectUtility.h"
#include "platform/device/DirectoryLock.h"
#include "platform/device/Preferences.h"
#include "platform/host/Input.h"
#include "platform/net/Http.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/text/Text.h"

namespace {

// The table is a static inside the function, so it exists as soon as the first command file
// registers, in whatever order the files' own statics are initialised.
std::map<std::string, Scenario::Command>& Commands() {
    static std::map<std::string, Scenario::Command> commands;
    return commands;
}

/// Whether the object has the path's last name, and ancestors with the others.
bool HasPath(const SceneObject& argObject, const std::vector<std::string>& argNames) {
    const auto isNamed = [](const SceneObject& argCandidate, const std::string& argName) {
        return argCandidate.name() == argName || argCandidate.name() == argName + "(Clone)";
    };
    if (!isNamed(argObject, argNames.back())) {
        return false;
    }
    // Walks up from the parent and strikes off names from the last to the first. Ancestors that do
    // not match are skipped, so "Popup/Buy" finds a Buy inside a Panel inside a Popup. A path of
    // one name needs no ancestor.
    size_t unmatched = argNames.size() - 1;
    for (const SceneObject* above = argObject.parentObject(); above && unmatched > 0; above = above->parentObject()) {
        unmatched -= isNamed(*above, argNames[unmatched - 1]);
    }
    return unmatched == 0;
}

void CollectActive(SceneObject& argObject, const std::vector<std::string>& argNames,
                   std::vector<Ref<SceneObject>>& argFound) {
    // An inactive object ends the search of its whole branch, since nothing below it can be active
    // in the hierarchy.
    if (!argObject.activeInHierarchy()) {
        return;
    }
    if (HasPath(argObject, argNames)) {
        argFound.emplace_back(argObject);
    }
    for (const auto& child : argObject.childObjects()) {
        CollectActive(*child, argNames, argFound);
    }
}

}  // namespace

ScenarioWords::ScenarioWords(std::string_view argLine) {
    // A # starts a comment only where a word could begin, so one inside a word or quotes is kept.
    // The line tap "Play now" # go gives two words, tap and Play now, the second marked as quoted.
    for (size_t start; (start = argLine.find_first_not_of(" \t\r")) != argLine.npos && argLine[start] != '#';) {
        const char quote = argLine[start] == '"' || argLine[start] == '\'' ? argLine[start] : 0;
        argLine.remove_prefix(start + (quote != 0));
        // A quoted word ends at the next quote of the same kind, so the other kind may stand
        // inside it. A bare word may end with the line, where end is npos and substr takes the
        // rest.
        const size_t end = quote ? argLine.find(quote) : argLine.find_first_of(" \t\r");
        if (quote && end == argLine.npos) {
            throw ScenarioFailure("a quote is not closed");
        }
        words.push_back({std::string(argLine.substr(0, end)), quote != 0});
        argLine.remove_prefix(end == argLine.npos ? argLine.size() : end + 1);
    }
}

ScenarioWords::Word ScenarioWords::TakeWord() {
    if (empty()) {
        throw ScenarioFailure("an argument is missing");
    }
    return words[next++];
}

bool ScenarioWords::NextIsNumber() const {
    // A quoted "5" is text, not a number. ParseFloat's result is tested for being there, not for
    // its value, so 0 counts.
    return !empty() && !words[next].isQuoted && ParseFloat(words[next].text);
}

float ScenarioWords::TakeNumber() {
    if (!NextIsNumber()) {
        throw ScenarioFailure("expected a number, not '" + Take() + "'");
    }
    return *ParseFloat(Take());
}

bool Scenario::AddCommands(std::vector<std::pair<std::string, Command>> argCommands) {
    // insert keeps an entry that exists, so a second handler under the same name is ignored. The
    // returned true only lets a constant's initialiser make the call.
    Commands().insert(argCommands.begin(), argCommands.end());
    return true;
}

Scenario::Scenario() {
    DataNode::AddSearchPath(Paths::assetRoot() + "-tests");
    Log::onMessage() += Bind(this, &Scenario::Record);
}

Scenario::~Scenario() {
    Stop(false);
    // The disk that a script filled is whole again for whatever runs next in this process.
    Files::SetChangeHook({});
}

void Scenario::RunScript(const std::string& argText, const std::string& argFileName) {
    int lineNumber = 0;
    for (const std::string& line : Strings::Split(argText, '\n')) {
        ++lineNumber;
        try {
            ScenarioWords words(line);
            // Blank lines and lines with only a comment hold no words, yet they are counted, so
            // that the reported line number fits the file.
            if (words.empty()) {
                continue;
            }
            const auto command = Commands().find(words.Take());
            if (command == Commands().end()) {
                throw ScenarioFailure("no such command");
            }
            command->second(*this, words);
            // A handler must use up its line; leftover words mean a mistyped or surplus argument.
            if (!words.empty()) {
                throw ScenarioFailure("did not expect '" + words.Take() + "'");
            }
            // Catches errors logged by a command that ran no frame after them.
            FailOnErrors();
        } catch (const std::exception& failure) {
            throw ScenarioFailure(
                fmt::format("{}:{}: {}: {}", argFileName, lineNumber, Strings::Trim(line), failure.what()));
        }
    }
}

void Scenario::Boot() {
    // The flag is set before the scenes load, so a call to Boot from within the loading does not
    // load them twice.
    if (!std::exchange(isRunning, true)) {
        for (const std::string& scene : scenes) {
            Scene::Load(scene);
        }
    }
}

void Scenario::Stop(bool argInOrder) {
    // The game hears of the end only if it was running and is to quit in order; the scene and the
    // preferences are cleared either way.
    if (std::exchange(isRunning, false) && argInOrder) {
        Scene::NotifyQuit();
    }
    Scene::Reset();
    Preferences::CloseAll();
}

void Scenario::RunFrames(int argCount) {
    Boot();
    for (int frame = 0; frame < argCount; ++frame) {
        // The servers of a scenario are on this machine, and answer within the frame on a phone's clock.
        Http::AwaitNetwork();
        Clock::Advance(FRAME_SECONDS);
        // As the window's host does: a lock file taken away is put back before the frame.
        DirectoryLock::KeepTheFileInPlace();
        Scene::RunFrame(FRAME_SECONDS);
        ++frameCount;
        // Errors are checked before onFrame, so its listeners never run after a frame that logged
        // one.
        FailOnErrors();
        onFrame.Trigger();
    }
}

void Scenario::Wait(float argSeconds) {
    // Rounds to whole frames but runs at least one. With 60 frames a second, 0.2 s would be 12
    // frames, and 0 s still 1.
    RunFrames(std::max(RoundToInt(argSeconds / FRAME_SECONDS), 1));
}

void Scenario::WaitUntil(const std::function<bool()>& argCondition, const std::string& argWhatFor, float argTimeout) {
    Boot();
    // The condition is asked before the first frame, so one that already holds costs no time. The
    // timeout counts game time in frames, not real time.
    for (int frames = 0; !argCondition(); ++frames) {
        if (frames * FRAME_SECONDS > argTimeout) {
            throw ScenarioFailure(fmt::format("waited {} s for {}", argTimeout, argWhatFor));
        }
        RunFrames();
    }
}

void Scenario::Tap(Vector2 argPoint) {
    Boot();
    Input::Feed::Press(argPoint);
    // The press is held for some frames so that the game sees it before the release, and the
    // release gets frames of its own to take effect.
    RunFrames(3);
    Input::Feed::Release(argPoint);
    RunFrames(2);
}

void Scenario::Drag(Vector2 argFrom, Vector2 argTo, float argSeconds) {
    Boot();
    Input::Feed::Press(argFrom);
    RunFrames();
    const int steps = std::max(RoundToInt(argSeconds / FRAME_SECONDS), 1);
    // Starts at 1, as the press already stands at step 0. The last step gives a factor of 1, so
    // the pointer is at argTo before it is released.
    for (int step = 1; step <= steps; ++step) {
        Input::Feed::Move(Lerp(argFrom, argTo, float(step) / steps));
        RunFrames();
    }
    Input::Feed::Release(argTo);
    RunFrames();
}

void Scenario::PressBack() {
    Boot();
    Input::Feed::KeyDown(KeyCode::Escape);
    RunFrames();
    Input::Feed::KeyUp(KeyCode::Escape);
    RunFrames();
}

std::vector<Ref<SceneObject>> Scenario::FindAll(const ScenarioWords::Word& argTarget) {
    std::vector<Ref<SceneObject>> found;
    if (argTarget.isQuoted) {
        for (const Text::Sighting& sighting : Text::FindVisible()) {
            // Quoted targets match any part of a visible text. Each exact match is put at the very
            // front, so of two the one sighted later leads; partial matches keep their order.
            if (Strings::Contains(sighting.plainText, argTarget.text)) {
                // An exact match comes first.
                found.emplace(sighting.plainText == argTarget.text ? found.begin() : found.end(),
                              sighting.text->sceneObject());
            }
        }
        return found;
    }
    const std::vector<std::string> names = Strings::Split(argTarget.text, '/');
    for (const Ref<SceneObject>& root : Scene::roots()) {
        CollectActive(*root, names, found);
    }
    return found;
}

std::pair<Vector2, Vector2> Scenario::ScreenArea(const SceneObject& argObject) {
    const Ref<Camera> camera = RectUtility::CameraShowing(argObject);
    const Rect area = argObject.rectTransform().rect();
    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    // All four corners are projected, because a turned object may have its outermost pixels at any
    // of them. The result is the upright rectangle around them.
    for (const Vector2& corner :
         {area.min(), area.max(), Vector2(area.xMin(), area.yMax()), Vector2(area.xMax(), area.yMin())}) {
        const Vector2 pixel(camera->WorldToScreenPoint(argObject.transform().TransformPoint({corner, 0})));
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    return {low, high};
}

std::optional<Vector2> Scenario::FindTapPoint(const ScenarioWords::Word& argTarget) {
    // Candidates without a tap point are passed over, so a match that cannot be reached does not
    // hide a later one that can.
    for (const Ref<SceneObject>& object : FindAll(argTarget)) {
        if (const std::optional<Vector2> point = EventSystem::FindTapPoint(*object)) {
            return point;
        }
    }
    return std::nullopt;
}

Vector2 Scenario::AwaitTapPoint(const ScenarioWords::Word& argTarget) {
    // A button that idly bobs must count as at rest, and one that is sliding in must not.
    constexpr float REST_PIXELS_A_FRAME = 1;
    constexpr int REST_FRAMES = 12;
    std::optional<Vector2> point;
    int framesAtRest = 0;
    WaitUntil(
        [&] {
            // The new point is stored and the one from the last frame returned, to be compared. If
            // the target is lost or moves too far, the count starts again.
            const std::optional<Vector2> before = std::exchange(point, FindTapPoint(argTarget));
            framesAtRest =
                before && point && glm::distance(*before, *point) < REST_PIXELS_A_FRAME ? framesAtRest + 1 : 0;
            return framesAtRest >= REST_FRAMES;
        },
        "'" + argTarget.text + "' to be within reach");
    // The count rises only while a point is there, so after the wait the point is sure to hold a
    // value.
    return *point;
}

void Scenario::SaveScreenshot(const std::string& argName) {
    if (!screenshotDirectory.empty()) {
        Files::WriteAtomically(Paths::Join(screenshotDirectory, argName + ".png"), CaptureScreen().EncodePng());
    }
}

void Scenario::Record(LogLevel argLevel, const std::string& argMessage) {
    const auto allows = [&](const std::string& argText) { return Strings::Contains(argMessage, argText); };
    // An error is let through if it contains any allowed text. The others are only kept here,
    // since throwing would break into whatever code was logging.
    if (argLevel >= LogLevel::Error && std::ranges::none_of(allowedErrors, allows)) {
        errors.push_back(argMessage);
    }
}

void Scenario::FailOnErrors() {
    if (!errors.empty()) {
        // Reports the first error, likely the cause of the rest, and empties the list so that old
        // errors do not fail a later command.
        throw ScenarioFailure("logged: " + std::exchange(errors, {}).front());
    }
}
