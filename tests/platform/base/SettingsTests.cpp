#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Range.h"
#include "platform/base/Settings.h"
#include "platform/base/Yaml.h"
#include "platform/device/Preferences.h"
#include "platform/scene/DataNode.h"
#include "support/IsolatedTest.h"
#include "support/Unprivileged.h"

namespace platform {
namespace {

struct SettingsTest : IsolatedTest {
    /// The settings as read with this file in the data folder, and the errors that the reading logged.
    std::vector<std::string> ReadWith(const std::string& argText) {
        Files::Write(data.Path("settings.yaml"), argText);
        Settings::Reload();
        Settings::GetString("app.name");
        return log.TakeErrors();
    }
};

/// Each line doubles the one before: nine values at the top, nine times as many on each line below.
std::string AliasBomb(int argNumLines) {
    std::string text = "a0: &a0 [x, x, x, x, x, x, x, x, x]\n";
    for (int i = 1; i < argNumLines; ++i) {
        const std::string before = "*a" + std::to_string(i - 1);
        text += "a" + std::to_string(i) + ": &a" + std::to_string(i) + " [" + before;
        for (int j = 1; j < 9; ++j) {
            text += ", " + before;
        }
        text += "]\n";
    }
    return text;
}

TEST_F(SettingsTest, AFileThatCannotBeReadInBoundsIsRefusedWithItsLineAndTheAssetsStand) {
    const std::string productName = Settings::GetString("app.name");
    ASSERT_FALSE(productName.empty());
    const std::pair<std::string, std::string> cases[] = {
        // An alias inside the value that it names.
        {"a: &a\n  b: *a\n", "settings.yaml:2: an alias points into the value that holds it"},
        {"app:\n  name: x\nloop: &l [1, [2, *l]]\n", "settings.yaml:3: an alias points into the value that holds it"},
        {AliasBomb(7), "settings.yaml:6: more than 100000 values once the aliases are expanded"},
        {std::string(200, '[') + std::string(200, ']'), "settings.yaml:1: values are nested more than 64 deep"},
        // A bracket left open is found where it was opened, not where the reading gave up or past the last line.
        {"app:\n  name: x\n  flags: [1, 2\nstore: 3\n", "settings.yaml:3: end of sequence flow not found"},
        {"app: {name: x,\n", "settings.yaml:1: end of map flow not found"},
        {"app:\n  name: ]", "settings.yaml:2: illegal flow end"},
        // A quote left open at the end is found where it was opened, whatever the text ends in.
        {"storage:\n  key: \"abc", "settings.yaml:2: illegal EOF in scalar"},
        {"storage:\n  key: \"abc\n", "settings.yaml:2: illegal EOF in scalar"},
        {"app:\n  name: x\nstore: 'abc \n  \n\n", "settings.yaml:3: illegal EOF in scalar"},
        {"note: \"abc\nstore: 3\n", "settings.yaml:1: illegal EOF in scalar"},
    };
    for (const auto& [text, error] : cases) {
        const std::vector<std::string> errors = ReadWith(text);
        ASSERT_EQ(errors.size(), 1U) << error;
        EXPECT_NE(errors[0].find(error), std::string::npos) << errors[0];
        EXPECT_EQ(Settings::GetString("app.name"), productName) << error;
    }

    // A quote that opens a line of a block of text opens no value.
    EXPECT_TRUE(ReadWith("text: |\n  \"hi\n").empty());
    // Aliases that only repeat a value are read as before.
    EXPECT_TRUE(ReadWith("base: &b {name: Other}\napp: *b\nq: &q x\nr: [*q, *q]\n").empty());
    EXPECT_EQ(Settings::GetString("app.name"), "Other");
}

TEST_F(SettingsTest, TheAssetsAreReadWithinTheSameBounds) {
    EXPECT_THROW(DataNode::Parse("a: &a [*a]", "test"), DataError);
    try {
        DataNode::Parse(AliasBomb(7), "bomb");
        ADD_FAILURE() << "an alias bomb was read";
    } catch (const DataError& error) {
        EXPECT_STREQ(error.what(), "bomb:6: more than 100000 values once the aliases are expanded");
    }
    const DataNode shared = DataNode::Parse("style: &s {size: 2}\nfirst: *s\n", "test");
    EXPECT_EQ(shared.At("first").At("size").AsInteger(), 2);
    EXPECT_EQ(shared.At("first").line, 2);
}

// Something other than a file at the settings' place gives none of its values, and says once what stands there: the
// settings may hold the key of the saves, and a key gone unsaid would show only as saves that do not decipher.
TEST_F(SettingsTest, WhatIsNotAFileAtItsPlaceIsPassedOverWithOneWarning) {
    const std::string productName = Settings::GetString("app.name");
    const std::string place = data.Path("settings.yaml");
    Files::Write(data.Path("other.yaml"), "app:\n  name: Other\n");
    const std::pair<std::function<int()>, std::string> cases[] = {
        {[&] { return symlink(data.Path("other.yaml").c_str(), place.c_str()); }, "a link"},
        {[&] { return mkfifo(place.c_str(), 0600); }, "a FIFO"},
        {[&] { return mkdir(place.c_str(), 0700); }, "a folder"},
    };
    for (const auto& [make, what] : cases) {
        ASSERT_EQ(make(), 0) << what;
        Settings::Reload();
        EXPECT_EQ(Settings::GetString("app.name"), productName) << what;
        const std::vector<std::string> warnings = log.TakeWarnings();
        ASSERT_EQ(warnings.size(), 1U) << what;
        EXPECT_EQ(warnings[0], place + " is " + what + ", not a file: none of its values count");
        EXPECT_TRUE(log.TakeErrors().empty()) << what;
        std::filesystem::remove(place);
    }
}

// A file that its player may not read gives none of its values and is said once, of its path, and the game never writes
// it: it may hold the key of the saves, which the file gives again once it can be read.
TEST_F(SettingsTest, AFileThatMayNotBeReadIsToldOnceAndLeftAsItIs) {
    const std::string productName = Settings::GetString("app.name");
    const std::string path = data.Path("settings.yaml");
    const std::string theirs = "app:\n  name: Other\n";
    Files::Write(path, theirs);
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const std::string said = AsPlayer(data.path(), [&] {
        Settings::Reload();
        std::string said = Settings::GetString("app.name") + "\n";
        for (const std::string& warning : log.TakeWarnings()) {
            said += "warning: " + warning + "\n";
        }
        for (const std::string& error : log.TakeErrors()) {
            said += "error: " + error + "\n";
        }
        return said;
    });
    EXPECT_EQ(said, productName + "\nwarning: " + path + ": Permission denied: none of its values count\n");
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(Files::Read(path), theirs);
    Settings::Reload();
    EXPECT_EQ(Settings::GetString("app.name"), "Other");
}

// A flag that is neither true nor false reads as the fallback, told once under its key.
TEST_F(SettingsTest, AFlagOfAnotherWordReadsAsTheFallbackAndIsToldOnce) {
    Settings::Override("ads.fill", "maybe");
    EXPECT_TRUE(Settings::GetBool("ads.fill", true));
    EXPECT_TRUE(Settings::GetBool("ads.fill", true));
    const std::vector<std::string> warnings = log.TakeWarnings();
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0], "The settings' ads.fill of maybe is not a flag it can hold and reads as true");
    Settings::Override("ads.fill", "False");
    EXPECT_FALSE(Settings::GetBool("ads.fill", true));
    EXPECT_TRUE(log.TakeWarnings().empty());
}

// A setting or a preference first asked for while something else is read (here the level in play) is told as what
// it is, not as that.
TEST_F(SettingsTest, EachDoorNamesItsOwnSourceWhateverElseIsRead) {
    Settings::Override("network.timeOutSeconds", "-5");
    Settings::Override("ads.fill", "maybe");
    Files::Write(data.Path("preferences.json"), R"({"number": 99})");
    Preferences::CloseAll();
    {
        Ranges::RangeReport level("The level in play");
        Settings::GetInt("network.timeOutSeconds", 10, 1, 60);
        EXPECT_TRUE(Settings::GetBool("ads.fill", true));
        EXPECT_EQ(Preferences::Main().GetInt("number", 5, 0, 9), 9);
        Ranges::KeepInRange("HP", 0, 1, 3);
    }
    EXPECT_THAT(log.TakeWarnings(),
                testing::ElementsAre("The settings' network.timeOutSeconds of -5 is out of range and reads as 1",
                                     "The settings' ads.fill of maybe is not a flag it can hold and reads as true",
                                     "The preferences' number of 99 is out of range and reads as 9",
                                     "The level in play's HP of 0 is out of range and reads as 1"));
}

// A value too long for a setting (which would go into every save, and could make one too large to be read again) does
// not count, with one warning that names its file, key, line and bound; the rest of the file does. The settings may
// first be read while something else is, whose warning theirs does not join.
TEST_F(SettingsTest, AValuePastTheMostASettingMayHoldDoesNotCount) {
    const std::string version = Settings::GetBuiltIn("app.version");
    {
        Ranges::RangeReport other("The level in play");
        EXPECT_TRUE(ReadWith("app:\n  name: Short\n  version: " + std::string(5000, '9') + "\n").empty());
    }
    EXPECT_EQ(Settings::GetString("app.version"), version);
    EXPECT_EQ(Settings::GetString("app.name"), "Short");
    const std::vector<std::string> warnings = log.TakeWarnings();
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_TRUE(
        warnings[0].ends_with("settings.yaml's app.version (line 3) holds 5000 bytes, past the 4096 bytes it "
                              "may, and reads as \"" +
                              version + "\""))
        << warnings[0];
    EXPECT_TRUE(ReadWith("app:\n  version: " + std::string(4096, '9') + "\n").empty());
    EXPECT_EQ(Settings::GetString("app.version"), std::string(4096, '9'));
}

// A whole number is read in the range its reader gives; one past it, of any size, reads as the nearer end, and what is
// no whole number as the fallback, each told once under its key.
TEST_F(SettingsTest, AWholeNumberIsReadInItsRangeAndWhatIsNotIsToldOnce) {
    constexpr std::string_view KEY = "network.timeOutSeconds";
    const std::tuple<std::string, int, bool> cases[] = {
        {"120", 120, false},
        {"-1", 1, true},
        {"0", 1, true},
        {"0.5", 60, true},
        {"2147483647", 3600, true},
        {"9223372036854775807", 3600, true},
        {"-9223372036854775808", 1, true},
        {"1e300", 3600, true},
        {"x", 60, true},
    };
    for (const auto& [text, read, told] : cases) {
        Settings::Override(KEY, text);
        EXPECT_EQ(Settings::GetInt(KEY, 60, 1, 3600), read) << text;
        EXPECT_EQ(Settings::GetInt(KEY, 60, 1, 3600), read) << text;
        const std::vector<std::string> warnings = log.TakeWarnings();
        EXPECT_EQ(warnings.size(), told ? 1U : 0U) << text;
        if (told && !warnings.empty()) {
            EXPECT_TRUE(warnings[0].starts_with("The settings' network.timeOutSeconds of ")) << warnings[0];
        }
    }
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("no.such.key", 60, 1, 3600), 60);
    EXPECT_EQ(Settings::GetInt("no.such.key", 9999, 1, 3600), 3600);
    EXPECT_TRUE(log.TakeWarnings().empty());
}

}  // namespace
}  // namespace platform
