find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# What a program without a window may use.
pkg_check_modules(BASE REQUIRED IMPORTED_TARGET fmt icu-i18n icu-uc nettle zlib pugixml yaml-cpp)
add_library(base_libraries INTERFACE)
target_link_libraries(base_libraries INTERFACE PkgConfig::BASE Threads::Threads)

# An allocator for programs that make and drop many small objects; it replaces malloc for the whole program.
find_package(mimalloc REQUIRED)
add_library(fast_allocator INTERFACE)
target_link_libraries(fast_allocator INTERFACE mimalloc)

# What only src/platform may include.
pkg_check_modules(DEVICE REQUIRED IMPORTED_TARGET
    sdl2 x11 xext SDL2_image libpng glesv2 egl freetype2 harfbuzz fontconfig openal sndfile)
# The network library is loaded when the first request is made: only its headers are used to build.
pkg_check_modules(NETWORK REQUIRED libcurl)
add_library(device_libraries INTERFACE)
target_link_libraries(device_libraries INTERFACE PkgConfig::DEVICE ${CMAKE_DL_LIBS})
target_include_directories(device_libraries SYSTEM INTERFACE ${NETWORK_INCLUDE_DIRS})
