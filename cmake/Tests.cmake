enable_testing()
include(GoogleTest)

# The test program of one folder of tests/. Shared fixtures are included as "support/Name.h".
function(lumara_tests folder)
    lumara_sources(sources tests/${folder})
    if(sources)
        lumara_program(${folder}_tests SOURCES ${sources} ${ARGN})
        target_include_directories(${folder}_tests PRIVATE tests)
        target_link_libraries(${folder}_tests PRIVATE gtest_main gmock gtest)
        # GCC 12 raises these falsely on long literals in std::string.
        target_compile_options(${folder}_tests PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
        gtest_discover_tests(${folder}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
    endif()
endfunction()

lumara_tests(platform WHOLE platform)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(platform_tests PRIVATE PkgConfig::HTTPLIB)
lumara_tests(core WHOLE platform core)
lumara_tests(ui WHOLE platform core ui)
lumara_tests(engine HEADLESS engine core platform)
lumara_tests(tools HEADLESS tools engine core platform)
foreach(folder services ads metaui goals events)
    lumara_tests(${folder} WHOLE ${FRAMEWORK} host)
endforeach()
target_link_libraries(services_tests PRIVATE PkgConfig::HTTPLIB)
target_link_libraries(ads_tests PRIVATE PkgConfig::HTTPLIB)
# The scenario commands also open the level tools' views.
foreach(folder game board screens)
    lumara_tests(${folder} WHOLE ${GAME} tools runner host)
endforeach()

lumara_sources(benchmarks tests/bench)
if(benchmarks)
    lumara_program(lumara-bench SOURCES ${benchmarks} WHOLE ${GAME} tools runner)
    target_include_directories(lumara-bench PRIVATE tests)
    target_link_libraries(lumara-bench PRIVATE benchmark)
    # A row times the level tool as a whole program.
    add_dependencies(lumara-bench lumara-levels)
endif()

# Scenarios may also use the templates in tests/assets, and the optional features' host in tests/host.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/tests/assets ${ASSET_DIR}-tests SYMBOLIC)
foreach(library scenarios/runner host)
    get_filename_component(name ${library} NAME)
    lumara_sources(sources tests/${library})
    list(FILTER sources EXCLUDE REGEX Main.cpp$)
    add_library(${name} STATIC ${sources} ${CMAKE_BINARY_DIR}/Empty.cpp)
    lumara_configure(${name})
    target_include_directories(${name} PRIVATE tests)
endforeach()
lumara_program(lumara-scenario SOURCES tests/scenarios/ScenarioMain.cpp WHOLE ${GAME} tools runner host)
target_include_directories(lumara-scenario PRIVATE tests)
# A test of the game kills the runner as a process of its own.
add_dependencies(game_tests lumara-scenario)
# And starts the game itself, to see how it refuses to start.
add_dependencies(game_tests lumara)
# The runner serves promotions from this machine, with a web server in a module of its own that it opens when a script
# first serves: the server's library starts TLS as it loads, which a run that serves nothing would map all the same.
add_library(lumara-loopback MODULE tests/support/LoopbackSite.cpp)
set_target_properties(lumara-loopback PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
                      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(lumara-loopback PRIVATE tests)
target_link_libraries(lumara-loopback PRIVATE PkgConfig::HTTPLIB)
# Everything it calls is in what it links: it has nothing to take from the program that opens it.
target_link_options(lumara-loopback PRIVATE LINKER:-z,defs)
foreach(program lumara-scenario lumara-bench game_tests board_tests screens_tests)
    if(TARGET ${program})
        add_dependencies(${program} lumara-loopback)
    endif()
endforeach()
# Damaged outside data for the readers, and interrupted saves. In full: lumara-fuzz --inputs 100000, and
# lumara-fuzz --interruptions 1000; CI runs short seeded forms.
lumara_sources(fuzzing tests/fuzz)
lumara_program(lumara-fuzz SOURCES ${fuzzing} WHOLE ${GAME})
target_include_directories(lumara-fuzz PRIVATE tests)
# The data-rights service answers from this machine.
target_link_libraries(lumara-fuzz PRIVATE PkgConfig::HTTPLIB)
add_test(NAME fuzz.readers COMMAND lumara-fuzz --inputs 2000 --keep ${CMAKE_BINARY_DIR}/fuzz)
add_test(NAME fuzz.interruptions COMMAND lumara-fuzz --interruptions 100 --keep ${CMAKE_BINARY_DIR}/fuzz)

# The optional features in a window.
lumara_program(lumara-showcase SOURCES tests/host/ShowcaseMain.cpp WHOLE ${FRAMEWORK} host)
target_include_directories(lumara-showcase PRIVATE tests)

file(GLOB_RECURSE scenarios CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/tests tests/scenarios/*.scenario)
# A scenario whose first lines say "# Layouts: 768x1024 1024x768" also runs once in each of those window sizes.
foreach(scenario IN LISTS scenarios)
    add_test(NAME ${scenario} COMMAND lumara-scenario ${CMAKE_SOURCE_DIR}/tests/${scenario})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS tests/${scenario})
    file(STRINGS ${CMAKE_SOURCE_DIR}/tests/${scenario} layouts REGEX "^# Layouts: " LIMIT_COUNT 1)
    string(REGEX MATCHALL "[0-9]+x[0-9]+" layouts "${layouts}")
    foreach(size IN LISTS layouts)
        add_test(NAME ${scenario}@${size} COMMAND lumara-scenario --size ${size} ${CMAKE_SOURCE_DIR}/tests/${scenario})
    endforeach()
endforeach()

# No built piece is cut off at its edge; no built sound is silent or clips, and every clip that the assets name exists.
add_test(NAME built_art COMMAND ${PYTHON} -B ${CMAKE_SOURCE_DIR}/assets/art/check.py ${ASSET_DIR}/art)
add_test(NAME built_sounds COMMAND ${PYTHON} -B ${CMAKE_SOURCE_DIR}/assets/sound/check.py ${ASSET_DIR}/sound ${ASSET_DIR})
