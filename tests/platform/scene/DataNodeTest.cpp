#include "platform/scene/DataNode.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/TemporaryDataDirectory.h"

namespace {

using platform::DataError;
using platform::DataNode;

bool IsLoaded(const std::string& name) {
    const std::vector<DataNode> loaded = DataNode::CopiesOfLoaded("");
    return std::ranges::any_of(loaded, [&](const DataNode& file) { return file.file == name + ".yaml"; });
}

// What the start reads is parsed on a worker: the scene, the templates it names and those they name in turn, and
// the folders asked for, while what does not parse is left to the load that tells where.
TEST(DataNodeTest, ReadingAheadParsesTheNamedTemplatesAndFoldersOnAWorkerAndLeavesFaultsToTheLoad) {
    // Outside the data folder, which refuses links.
    const TemporaryDataDirectory linking;
    const TemporaryDataDirectory folder;
    const auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(folder.Path(name)).parent_path());
        std::ofstream(folder.Path(name + ".yaml")) << text;
    };
    write("templates/ahead/first", "name: First\nsceneNameToLoad: ahead/second\nlabel: Not a name\n");
    write("templates/ahead/second", "use: ahead/third\n");
    write("templates/ahead/third", "name: Third\n");
    write("templates/ahead/never", "name: Never\n");
    write("data_ahead/deep/one", "value: 1\n");
    write("data_ahead/broken", "value: [1\n");
    // A folder linked in from elsewhere, as the assets of a build are.
    std::filesystem::create_directories(linking.Path("kept/linked"));
    std::ofstream(linking.Path("kept/linked/two.yaml")) << "value: 2\n";
    std::filesystem::create_directory_symlink("kept/linked", linking.Path("linked_ahead"));
    DataNode::AddSearchPath(folder.path());
    DataNode::AddSearchPath(linking.path());

    DataNode::ReadAhead({"templates/ahead/first", "data_ahead/", "linked_ahead/"});
    const std::vector<std::string> expected{"templates/ahead/first", "templates/ahead/second", "templates/ahead/third",
                                            "data_ahead/deep/one", "linked_ahead/two"};
    for (int tries = 0; tries < 2000 && !std::ranges::all_of(expected, IsLoaded); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (const std::string& name : expected) {
        EXPECT_TRUE(IsLoaded(name)) << name;
    }
    EXPECT_FALSE(IsLoaded("templates/ahead/never")) << "named by nothing read";
    EXPECT_EQ(DataNode::Load("templates/ahead/first").At("sceneNameToLoad").AsString(), "ahead/second");
    EXPECT_EQ(DataNode::Load("data_ahead/deep/one").At("value").AsInteger(), 1);
    try {
        DataNode::Load("data_ahead/broken");
        ADD_FAILURE() << "a broken file loads";
    } catch (const DataError& error) {
        EXPECT_THAT(error.what(), testing::StartsWith("data_ahead/broken.yaml:")) << error.what();
    }
}

}  // namespace
