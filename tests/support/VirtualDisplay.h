#pragma once

#include <unistd.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/ChildProcess.h"

/// An X display of its own for a test, on a number that the server chooses among those free, so that runs side by side
/// never meet; empty where it cannot be started here. Further words go to the server after its own, and so
/// win over them, as in {"-listen", "tcp"} or {"-screen", "0", "320x200x16"}.
class VirtualDisplay {
public:
    explicit VirtualDisplay(std::initializer_list<const char*> argFurther = {}) {
        int numberPipe[2];
        if (pipe(numberPipe) != 0) {
            return;
        }
        const std::string fd = std::to_string(numberPipe[1]);
        std::vector<const char*> words{"Xvfb", "-displayfd", fd.c_str(), "-nolisten",
                                       "tcp",  "-screen",    "0",        "640x480x24"};
        words.insert(words.end(), argFurther);
        words.push_back(nullptr);
        // The server runs without the libraries preloaded into a test built with the address checker, which would
        // check it too, and end it over what it never frees.
        std::vector<char*> environment;
        for (char** variable = environ; *variable; ++variable) {
            if (std::string_view(*variable).substr(0, 11) != "LD_PRELOAD=") {
                environment.push_back(*variable);
            }
        }
        environment.push_back(nullptr);
        if (process_.Fork()) {
            close(numberPipe[0]);
            execvpe(words[0], const_cast<char* const*>(words.data()), environment.data());
            _exit(127);
        }
        close(numberPipe[1]);
        std::string number;
        char letter = 0;
        while (process_.pid() > 0 && read(numberPipe[0], &letter, 1) == 1 && letter != '\n') {
            number += letter;
        }
        close(numberPipe[0]);
        if (!number.empty()) {
            name = ":" + number;
        }
    }

    /// As for DISPLAY, as in ":93".
    std::string name;

private:
    ChildProcess process_{SIGTERM};
};
