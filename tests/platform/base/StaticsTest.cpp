#include "platform/base/Statics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

Static<int> count{5};
Static<std::string> name{"first"};
StaticTable<std::vector<std::string>> table;
int plain = 1;

/// Declares an entry of the table as the program starts, as the save's record checks do.
struct Entry {
    explicit Entry(const char* argName) { table.Declare(argName); }
};
const Entry FIRST{"first"};
const Entry SECOND{"second"};

const bool PLAIN_RESETS = [] {
    OnResetStatics([] { plain = 1; });
    return true;
}();

}  // namespace

/// After each reset, as between two boots of the game in one process, every kind of static holds its first value
/// again: a table holds what was declared in it, neither less nor more.
TEST(StaticsTest, EveryKindOfStaticHoldsItsFirstValueAfterEachReset) {
    for (int boot = 1; boot <= 3; ++boot) {
        ASSERT_EQ(*count, 5) << "boot " << boot;
        ASSERT_EQ(*name, "first") << "boot " << boot;
        ASSERT_EQ(*table, (std::vector<std::string>{"first", "second"})) << "boot " << boot;
        ASSERT_EQ(plain, 1) << "boot " << boot;
        *count += boot;
        *name = "changed";
        table->erase(table->begin());
        table->push_back("added");
        plain = 2;
        ResetStatics();
    }
}
