# Warnings are errors in every target of ours: the tree builds without any today.
option(CURBSIDE_WERROR "Treat compiler warnings as errors" ON)
function(curbside_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    # GCC 12 at -O2 and above reports overlapping copies inside std::string's own concatenation that
    # cannot happen (a known false positive of its -Wrestrict); the warning says nothing about our code.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(CURBSIDE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Every source under the folder, less those of the other platform's backends (a native/ or web/ folder)
# and those of the shared modules a run loads when first needed (a module/ folder, built on its own).
function(curbside_sources result folder)
    if(CURBSIDE_PLATFORM STREQUAL "web")
        set(other native)
    else()
        set(other web)
    endif()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    set(kept)
    foreach(source ${found})
        file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
        if(NOT relative MATCHES "(^|/)(${other}|module)/")
            list(APPEND kept ${source})
        endif()
    endforeach()
    set(${result} ${kept} PARENT_SCOPE)
endfunction()

# A layer is a static library made of every source under its folder; new files join on the next build.
# Its include root holds links to its own folder and the folders below it (`curbside_layer(curbside_game
# game engine)`), and nothing else, so `#include "engine/..."` works and an include of a layer above does
# not compile. System libraries stay visible to every layer: scripts/check-layers.sh keeps their headers
# inside engine/.
function(curbside_layer target folder)
    set(root ${CMAKE_BINARY_DIR}/layers/${folder})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root})
    foreach(visible ${folder} ${ARGN})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${visible} ${root}/${visible} SYMBOLIC)
    endforeach()

    curbside_sources(sources ${folder})
    add_library(${target} STATIC ${sources} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    target_include_directories(${target} PUBLIC ${root})
    curbside_warnings(${target})
endfunction()
