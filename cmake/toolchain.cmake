# Compiler settings and third-party libraries, gathered in the target nuvo_base.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# libstdc++ 12's stable_sort calls a function that it has deprecated itself.
add_compile_options(-Wall -Wextra -Werror -Wno-deprecated-declarations -Wno-missing-designated-field-initializers
                    -ffp-contract=off -pthread "SHELL:-Xclang -fno-pch-timestamp")
add_compile_definitions(_GLIBCXX_ASSERTIONS)
add_link_options(-fuse-ld=mold -Wl,--as-needed)

if(NUVO_CHECK)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build instruments the game's code for the fuzzer's coverage; only the targets in fuzz/ link its driver.
if(NUVO_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths and a checksum for the precompiled header let several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=1
        CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(libraries REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image glesv2 freetype2 libcurl cpp-httplib openssl pugixml sqlite3 fmt libpcre2-8 vorbisfile zlib)
pkg_check_modules(sound_tools REQUIRED fluidsynth sndfile)

add_library(nuvo_base INTERFACE)
target_include_directories(nuvo_base INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
target_link_libraries(nuvo_base INTERFACE PkgConfig::libraries Threads::Threads)

# Only standard headers are precompiled, so editing one of ours never rebuilds everything.
set(standard_headers
    <algorithm> <array> <atomic> <chrono> <cmath> <concepts> <coroutine> <cstdint> <cstring> <deque> <filesystem>
    <functional> <limits> <list> <map> <memory> <mutex> <optional> <set> <span> <string> <string_view> <thread> <tuple>
    <typeinfo> <unordered_map> <unordered_set> <utility> <variant> <vector>)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(nuvo_precompiled OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
target_link_libraries(nuvo_precompiled PRIVATE nuvo_base)
target_precompile_headers(nuvo_precompiled PRIVATE ${standard_headers})
set_target_properties(nuvo_precompiled PROPERTIES CXX_COMPILER_LAUNCHER "")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/CMakeFiles/nuvo_precompiled.dir/cmake_pch.hxx.pch.sum
     CONTENT "${standard_headers}")

# nuvo_folder(NAME FOLDER [EXCLUDE regex]): one object library from every source below FOLDER but its main.cpp.
# Objects rather than archives, because components and pages register themselves and nothing else refers to them.
function(nuvo_folder name folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" EXCLUDE "")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${folder}/*.cpp)
    list(REMOVE_ITEM sources ${folder}/main.cpp)
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCLUDE})
    endif()
    add_library(${name} OBJECT ${sources} ${PROJECT_BINARY_DIR}/precompiled.cpp)
    target_link_libraries(${name} PUBLIC nuvo_base)
    target_precompile_headers(${name} REUSE_FROM nuvo_precompiled)
endfunction()

# Keeps number-crunching code optimised in the check build too, where it would otherwise dominate the tests' time.
function(nuvo_always_optimise)
    if(NUVO_CHECK)
        foreach(name ${ARGN})
            target_compile_options(${name} PRIVATE -O1)
            set_target_properties(${name} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
        endforeach()
    endif()
endfunction()

# nuvo_program(NAME FOLDER LIBRARY...): the program whose main.cpp lies in FOLDER.
function(nuvo_program name folder)
    file(GLOB main CONFIGURE_DEPENDS ${folder}/main.cpp)
    if(main)
        add_executable(${name} ${main})
        target_link_libraries(${name} PRIVATE ${ARGN})
    endif()
endfunction()
