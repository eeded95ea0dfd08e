/*
 * Loads small assets from YAML files in a temporary folder to pin down how a built asset, its
 * parsed data and the file on disk relate. A Race names a Pace, so one Pace is reached through a
 * load, a find and a reference, while Colours stands for the wrong kind.
 */
#include "platform/scene/DataAsset.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/Resources.h"
#include "platform/scene/DataNode.h"
#include "support/IsolatedTest.h"
#include "support/TemporaryDataDirectory.h"

namespace platform {
namespace {

class Pace : public DataAsset {
public:
    void Fields(FieldVisitor& field) override { field("speed", speed); }
    int speed = 0;
};
REGISTER_ASSET(Pace);

class Colours : public DataAsset {};
REGISTER_ASSET(Colours);

class Race : public DataAsset {
public:
    void Fields(FieldVisitor& field) override { field("pace", pace); }
    std::shared_ptr<Pace> pace;
};
REGISTER_ASSET(Race);

using DataAssetTest = IsolatedTest;

// Built, an asset holds all it needs of its file: the file is let go, and read again only to say where a fault lies.
TEST_F(DataAssetTest, ABuiltAssetLetsGoOfItsFileAndIsSharedWithoutReadingItAgain) {
    const TemporaryDataDirectory folder;
    std::filesystem::create_directories(folder.Path("letgo"));
    const auto write = [&] { std::ofstream(folder.Path("letgo/fast.yaml")) << "use: letgo/base\nspeed: 5\n"; };
    std::ofstream(folder.Path("letgo/base.yaml")) << "speed: 3\n";
    std::ofstream(folder.Path("letgo/race.yaml")) << "pace: letgo/fast\n";
    write();
    DataNode::AddSearchPath(folder.path());
    const auto isLoaded = [](const std::string& name) { return !DataNode::CopiesOfLoaded(name).empty(); };

    // The file's own speed of 5 wins over the 3 that it takes from letgo/base through use.
    const std::shared_ptr<Pace> fast = LoadAsset<Pace>("letgo/fast");
    EXPECT_EQ(fast->speed, 5);
    EXPECT_FALSE(isLoaded("letgo/fast"));
    EXPECT_TRUE(isLoaded("letgo/base")) << "read for the asset that uses it, and not built itself";

    // With the file gone a second read of it could not succeed, so the next checks pass only if
    // the built Pace is shared.
    std::filesystem::remove(folder.Path("letgo/fast.yaml"));
    EXPECT_EQ(LoadAsset<Pace>("letgo/fast"), fast);
    EXPECT_EQ(FindAsset<Pace>("letgo/fast"), fast);
    EXPECT_EQ(LoadAsset<Race>("letgo/race")->pace, fast) << "named by another asset";
    // The file has to be back before the failing load, whose message must point into it.
    write();
    try {
        LoadAsset<Colours>("letgo/fast");
        ADD_FAILURE() << "an asset of another kind loads";
    } catch (const DataError& error) {
        EXPECT_THAT(error.what(), testing::StartsWith("letgo/fast.yaml:")) << error.what();
    }
}

}  // namespace
}  // namespace platform
