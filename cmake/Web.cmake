# The web game: emscripten, with the libraries scripts/web-deps.sh built into CURBSIDE_WEB_DEPS from
# Debian's source packages and header-only libraries copied from Debian's headers. Nothing is looked up
# outside that folder: emscripten's own SDL2 configuration would bring back its download-only port.
set(CURBSIDE_WEB_DEPS "$ENV{CURBSIDE_WEB_DEPS}" CACHE PATH "Folder scripts/web-deps.sh filled")
if(NOT EXISTS "${CURBSIDE_WEB_DEPS}/stamp")
    message(FATAL_ERROR "CURBSIDE_WEB_DEPS (\"${CURBSIDE_WEB_DEPS}\"): expected the folder scripts/web-deps.sh "
                        "prints, holding its stamp file; run scripts/web-deps.sh first")
endif()

list(PREPEND CMAKE_FIND_ROOT_PATH "${CURBSIDE_WEB_DEPS}")
find_package(SDL2 REQUIRED CONFIG PATHS "${CURBSIDE_WEB_DEPS}/lib/cmake/SDL2" NO_DEFAULT_PATH)
find_package(SDL2_mixer REQUIRED CONFIG PATHS "${CURBSIDE_WEB_DEPS}/lib/cmake/SDL2_mixer" NO_DEFAULT_PATH)
find_package(box2d REQUIRED CONFIG PATHS "${CURBSIDE_WEB_DEPS}/lib/cmake/box2d" NO_DEFAULT_PATH)

# A header-only library (or a prebuilt archive) from the deps folder, under the name its own package gives it.
function(curbside_web_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "ARCHIVE" "DEFINES")
    if(arg_ARCHIVE)
        add_library(${name} STATIC IMPORTED GLOBAL)
        set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${CURBSIDE_WEB_DEPS}/lib/${arg_ARCHIVE}")
    else()
        add_library(${name} INTERFACE IMPORTED GLOBAL)
    endif()
    # SYSTEM: warnings inside these headers are theirs, not ours
    set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${CURBSIDE_WEB_DEPS}/include"
                                             INTERFACE_INCLUDE_DIRECTORIES "${CURBSIDE_WEB_DEPS}/include"
                                             INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()
curbside_web_library(glm::glm)
curbside_web_library(nlohmann_json::nlohmann_json)
curbside_web_library(CLI11::CLI11)
curbside_web_library(spdlog::spdlog)
# fmt and spdlog are used from their headers alone, in every layer (fmt is included directly too)
add_compile_definitions(FMT_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
curbside_web_library(curbside::sqlite3 ARCHIVE libsqlite3.a)

# Stand-ins for headers the web build's libraries lack: the GL loader's (GLES 3.0 is WebGL 2, linked
# directly) and <coroutine> (the C++ library has it as experimental).
add_library(curbside_web_shims INTERFACE)
target_include_directories(curbside_web_shims SYSTEM INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/web/include)

if(TARGET SDL2_mixer::SDL2_mixer-static)
    set(curbside_mixer SDL2_mixer::SDL2_mixer-static)
else()
    set(curbside_mixer SDL2_mixer::SDL2_mixer)
endif()
if(TARGET SDL2::SDL2-static)
    set(curbside_sdl SDL2::SDL2-static)
else()
    set(curbside_sdl SDL2::SDL2)
endif()
set(CURBSIDE_ENGINE_PUBLIC_LIBS glm::glm curbside_web_shims)
set(CURBSIDE_ENGINE_PRIVATE_LIBS spdlog::spdlog curbside::sqlite3 box2d::box2d ${curbside_sdl} ${curbside_mixer})
set(CURBSIDE_ASSETS_DIR /assets)
set(CURBSIDE_TESTS OFF CACHE BOOL "" FORCE)
set(CURBSIDE_BENCH OFF CACHE BOOL "" FORCE)
# The coroutines of the C++ library are std::experimental ones (see web/include/coroutine); a coroutine
# resuming another is a tail call, which WebAssembly has as a feature of its own.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)

# The page: curbside.js, .wasm and .data (the levels, the bundled configuration and the font) beside the
# page's own files from web/.
function(curbside_web_page target)
    set(page ${CMAKE_CURRENT_SOURCE_DIR}/web/page)
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
        "-sEXPORTED_FUNCTIONS=_main,_malloc,_free" "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency,ccall"
        # what SDL's web audio calls from the runtime (in a file: the names start with a $)
        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/runtime-functions.json"
        --pre-js ${page}/pre.js --js-library ${page}/library.js
        "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets"
        "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
        "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page}/pre.js ${page}/library.js)
    # on every build, so that a change to the page alone reaches the build folder
    add_custom_target(curbside_page ALL
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page}/index.html ${page}/page.js
                ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
