#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/scene/Template.h"
#include "support/IsolatedTest.h"

using namespace platform;

using TemplatesTest = IsolatedTest;

// Each is built, with all its fields and references, but not started, since most need the game's managers for that.
// Scenarios start them.
TEST_F(TemplatesTest, EveryTemplateBuilds) {
    const std::string folder = Paths::Asset("templates/");
    const std::vector<std::string> files = Files::ListRecursively(folder, ".yaml");
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        const std::string name = Paths::WithExtension(file.substr(folder.size()), "");
        EXPECT_NO_THROW(LoadPrototype(name)) << name;
    }
}
