/*
 * Runs the level tools from the command line. CLI11 writes the arguments into one Options object,
 * the subcommand decides which of two functions receives it, and the outcome becomes the exit
 * status, so a script can act on it.
 */
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>
// The program's own new and delete go straight to the fast allocator, without the standard library's detour.
#include <mimalloc-new-delete.h>
#include <thread>

#include "tools/cli/LevelCommands.h"

int main(int argc, char** argv) {
    namespace Commands = Lumara::LevelCommands;
    // Output and errors are tested separately because either can be redirected alone, as when
    // results go to a file while errors still reach the terminal.
    Commands::Options options{.jobs = static_cast<int>(std::thread::hardware_concurrency()),
                              .isOutputTerminal = isatty(STDOUT_FILENO) != 0,
                              .isErrorTerminal = isatty(STDERR_FILENO) != 0};

    CLI::App app("Measures Lumara's levels and checks them against their constraints.");
    // Exactly one subcommand must be given. The choice further down relies on this: if analyse was
    // not parsed, quick was.
    app.require_subcommand(1);
    CLI::App* analyse = app.add_subcommand("analyse", "Auto-play levels and report how hard they are");
    CLI::App* quick = app.add_subcommand("quick", "Describe levels and check their layout without playing them");
    analyse->add_option("--runs", options.runs, "Games to play on each level")
        ->check(CLI::Range(1, 10000))
        ->capture_default_str();
    analyse->add_option("--jobs", options.jobs, "Cores to use")->check(CLI::Range(1, 512))->capture_default_str();
    analyse->add_option("--moves-left", options.movesLeft, "Measure the score with the win bonus for so many moves")
        ->check(CLI::Range(0, 99));
    analyse->add_flag("--write", options.write, "Store the result in each level's file");
    // Both commands bind these options to the same fields. The options above belong to analyse
    // alone, so "quick --runs 5" is refused as a parse error.
    for (CLI::App* command : {analyse, quick}) {
        command->add_option("--seed", options.seed, "The same seed gives the same result")->capture_default_str();
        command->add_flag("--json", options.json, "Print one JSON object a line for each level");
        command->add_option("LEVEL", options.levels, "A file, a level number, or a range such as 1-100")->required();
    }
    // The macro returns from main on a bad argument and also after printing help, so the code
    // below sees only options that were parsed and checked.
    CLI11_PARSE(app, argc, argv);

    try {
        // A command can fail by returning false or by throwing; both end in EXIT_FAILURE.
        const auto command = analyse->parsed() ? Commands::Analyse : Commands::Quick;
        return command(options, std::cout, std::cerr) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& exception) {
        std::cerr << exception.what() << '\n';
        return EXIT_FAILURE;
    }
}
