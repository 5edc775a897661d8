# Precompiled headers: the library and standard headers that most sources of a target include are parsed
# once per target instead of once per source. A target adds the heavy headers it uses on top of the
# common set: curbside_precompile(curbside_content <nlohmann/json.hpp>).
# The web build compiles the game alone, once, with emscripten: it goes without them. So does an optimised
# gcc build: through a precompiled header gcc 12 no longer treats the standard library's inlined string
# copies as system code and reports its own false positives there (-Warray-bounds, -Wstringop-overflow).
if(EMSCRIPTEN OR (CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$"))
    set(pch_default OFF)
else()
    set(pch_default ON)
endif()
option(CURBSIDE_PCH "Precompile the common headers of each target" ${pch_default})

set(CURBSIDE_PCH_COMMON
    <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional> <string>
    <string_view> <unordered_map> <utility> <vector> <fmt/core.h> <glm/glm.hpp>)

# ccache caches gcc's precompiled headers only when it sees them in the preprocessed text.
if(CURBSIDE_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
endif()

# A source that compiles stb_image's implementation is built without them: gcc then rejects that code's
# SSE2 shifts ("the last argument must be an 8-bit immediate").
function(curbside_precompile target)
    if(NOT CURBSIDE_PCH)
        return()
    endif()
    target_precompile_headers(${target} PRIVATE ${CURBSIDE_PCH_COMMON} ${ARGN})
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
        file(STRINGS ${source} implementation REGEX "define STB_IMAGE_IMPLEMENTATION")
        if(implementation)
            set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endforeach()
endfunction()
