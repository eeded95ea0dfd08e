#include "support/LoopbackSite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Where the runner cannot have its web server, a script that serves fails saying which module and why.
TEST(LoopbackSite, AModuleThatCannotBeHadIsNamedWithWhy) {
    const struct {
        std::string module;
        std::string says;
    } CASES[] = {
        {"/nonexistent/lumara-loopback.so",
         "could not be opened: /nonexistent/lumara-loopback.so: cannot open shared object file"},
        {"libc.so.6", "module libc.so.6 has no MakeLoopbackSite"},
    };
    for (const auto& [module, says] : CASES) {
        try {
            LoopbackSite::Open(module);
            ADD_FAILURE() << module << " was opened";
        } catch (const std::runtime_error& failure) {
            EXPECT_THAT(failure.what(), testing::HasSubstr(says));
        }
    }
}

}  // namespace
