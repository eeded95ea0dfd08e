set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")

# Fused multiply-adds would make a seeded game differ between machines.
add_compile_options(-Wall -Wextra -Werror -ffp-contract=off -pthread)
add_compile_definitions(GLM_FORCE_CTOR_INIT)
# Designated initialisers leave fields at their defaults on purpose. The others are false alarms that
# GCC 12's optimiser raises inside std::string and std::optional.
add_compile_options(-Wno-missing-field-initializers -Wno-restrict -Wno-maybe-uninitialized)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options(-fpch-preprocess)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
# Built with each function and object in a section of its own (the release preset), a program keeps only what is
# called or read, and the code run at the start or seldom lies apart from the rest: the system maps code in runs of
# pages around each page called, and what every source file runs as the program starts would bring in nearly all.
add_link_options(LINKER:--as-needed LINKER:--gc-sections LINKER:-z,keep-text-section-prefix)
# Functions of the same code are not folded into one at the link: that would take 0.8 MB off the game's code, but
# only 0.2 to 0.4 MB off what it holds resident, and it gives distinct functions one address, by which a callback tells
# its method from another.
