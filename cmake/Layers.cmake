# One precompiled header of the standard library, GLM and fmt serves every target.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/Empty.cpp CONTENT "")
add_library(precompiled OBJECT ${CMAKE_BINARY_DIR}/Empty.cpp)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <array> <cmath> <cstdint> <deque> <functional> <map> <memory> <optional> <ranges> <set> <span>
    <stdexcept> <string> <string_view> <unordered_map> <unordered_set> <utility> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

function(lumara_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(lumara_configure target)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src)
    target_precompile_headers(${target} REUSE_FROM precompiled)
endfunction()

# The library of one folder of src/.
function(lumara_library folder)
    lumara_sources(sources src/${folder})
    add_library(${folder} STATIC ${sources} ${CMAKE_BINARY_DIR}/Empty.cpp)
    lumara_configure(${folder})
endfunction()

# WHOLE libraries are linked entire, because components register themselves and only templates name them.
# HEADLESS libraries are linked without SDL, GL and audio, so a use of those fails the build.
function(lumara_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;WHOLE;HEADLESS")
    add_executable(${name} ${arg_SOURCES})
    lumara_configure(${name})
    foreach(library IN LISTS arg_WHOLE arg_HEADLESS)
        list(APPEND archives $<TARGET_FILE:${library}>)
        add_dependencies(${name} ${library})
    endforeach()
    if(arg_WHOLE)
        target_link_libraries(${name} PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive device_libraries)
        add_dependencies(${name} assets)
    else()
        # The C++ library comes first, or mold takes its templates from whichever object file also has them.
        target_link_libraries(${name} PRIVATE -Wl,-lstdc++ -Wl,--start-group ${archives} -Wl,--end-group)
    endif()
    target_link_libraries(${name} PRIVATE base_libraries)
    add_dependencies(${name} data)
endfunction()
