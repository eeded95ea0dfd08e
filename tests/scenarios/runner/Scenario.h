#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "platform/base/EnumNames.h"
#include "platform/base/Log.h"
#include "platform/scene/Component.h"

/// What ends a scenario: an expectation that does not hold, a watchdog, or a mistake in the script.
struct ScenarioFailure : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The words of one line of a script, after the command. A word in double quotes may hold blanks.
class ScenarioWords {
public:
    struct Word {
        std::string text;
        bool isQuoted = false;
    };

    explicit ScenarioWords(std::string_view argLine);

    bool empty() const { return next == words.size(); }
    /// These fail when the word is missing or of another kind.
    Word TakeWord();
    std::string Take() { return TakeWord().text; }
    float TakeNumber();
    int TakeInt() { return RoundToInt(TakeNumber()); }
    template <typename E>
    E TakeEnum() {
        const std::string word = Take();
        if (const std::optional<E> value = ParseEnum<E>(word)) {
            return *value;
        }
        throw ScenarioFailure("unknown name: " + word);
    }
    bool NextIsNumber() const;

private:
    std::vector<Word> words;
    size_t next = 0;
};

/// The real scenes without a display, on a virtual clock. docs/scenarios.md describes the scripts.
/// Commands and tests drive it through these operations; any error that is logged and was not expected
/// fails it at the end of the frame.
class Scenario : public Object {
public:
    static constexpr float FRAME_SECONDS = 1 / 60.f;
    static constexpr float WATCHDOG_SECONDS = 30;

    using Command = std::function<void(Scenario&, ScenarioWords&)>;

    /// Adds a command, as in `const bool ADDED = Scenario::AddCommands({{"swap", &Swap}});` at namespace scope.
    static bool AddCommands(std::vector<std::pair<std::string, Command>> argCommands);

    /// The data directory, the screen and the seed are the caller's to set.
    Scenario();
    ~Scenario() override;

    /// Throws ScenarioFailure, naming the line.
    void RunScript(const std::string& argText, const std::string& argFileName = "script");

    /// Starts the scenes unless they are running. Everything below that needs them calls it.
    void Boot();
    /// Ends the run as the end of a process does. In order, the game gets to save first.
    void Stop(bool argInOrder);
    void RunFrames(int argCount = 1);
    int64_t framesRun() const { return frameCount; }
    void Wait(float argSeconds);
    void WaitUntil(const std::function<bool()>& argCondition, const std::string& argWhatFor,
                   float argTimeout = WATCHDOG_SECONDS);

    // Points are screen pixels from the bottom left.
    void Tap(Vector2 argPoint);
    void Drag(Vector2 argFrom, Vector2 argTo, float argSeconds = 0.2f);
    void PressBack();

    /// The active objects with that path, or for a quoted word the texts on the screen that contain it.
    static std::vector<Ref<SceneObject>> FindAll(const ScenarioWords::Word& argTarget);
    /// The screen pixels that the object's rectangle spans: its lowest corner, then its highest.
    static std::pair<Vector2, Vector2> ScreenArea(const SceneObject& argObject);
    /// Where a tap would reach the target, if anywhere.
    static std::optional<Vector2> FindTapPoint(const ScenarioWords::Word& argTarget);
    /// Waits until the target is at rest and within reach.
    Vector2 AwaitTapPoint(const ScenarioWords::Word& argTarget);

    /// From now on, errors with this text do not fail the scenario.
    void AllowError(std::string argText) { allowedErrors.push_back(std::move(argText)); }
    /// Does nothing without a folder for pictures.
    void SaveScreenshot(const std::string& argName);

    std::vector<std::string> scenes{"scenes/boot"};
    /// What commands noted to compare later, by name; it outlives restarts.
    std::map<std::string, std::string> notes;
    std::string screenshotDirectory;
    /// Called after every frame.
    Signal<> onFrame;

private:
    void Record(LogLevel argLevel, const std::string& argMessage);
    void FailOnErrors();

    bool isRunning = false;
    int64_t frameCount = 0;
    std::vector<std::string> allowedErrors;
    std::vector<std::string> errors;
};
