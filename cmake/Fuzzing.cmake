# Coverage for libFuzzer over the layers' sources. Clang 14 cannot give coverage to coroutines ("Cannot
# represent a difference across sections"), so a source that holds one is built without it, and without
# the target's precompiled header, which carries the coverage; the loaders the harnesses drive hold none.
function(curbside_fuzz_coverage)
    foreach(target ${ARGN})
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
        get_target_property(sources ${target} SOURCES)
        foreach(source ${sources})
            file(READ ${source} text)
            string(REGEX MATCH "co_await|co_return|co_yield" coroutine "${text}")
            if(coroutine)
                set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS
                             -fno-sanitize=fuzzer-no-link)
                set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
            endif()
            # a source that turns into a coroutine later is seen at the next configure
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
        endforeach()
    endforeach()
endfunction()
