# Compiler and linker settings, chosen so that all checkouts of a machine share their compiled objects.

if(NOT TOVEX_CACHE OR NOT TOVEX_LIBRARIES)
    message(FATAL_ERROR "Configure through ./dev, which builds the third-party libraries first.")
endif()

set(TOVEX_FLAGS
    -std=c++20 -pipe -Wa,-mbig-obj -fmax-errors=10
    -Wall -Wextra -Werror -Winvalid-pch -Wno-missing-field-initializers
    -DUNICODE -D_UNICODE -DNOMINMAX -DWIN32_LEAN_AND_MEAN -D_WIN32_WINNT=0x0601
    # GCC 12's atomic waits lose wake-ups on MinGW, and by default std::stop_callback rests on them.
    -D_GLIBCXX_USE_POSIX_SEMAPHORE
    -DCURL_STATICLIB -DCPPHTTPLIB_OPENSSL_SUPPORT -isystem${TOVEX_LIBRARIES}/include)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
    # GCC 12's optimiser raises these warnings on correct uses of std::wstring, std::vector and std::optional.
    list(APPEND TOVEX_FLAGS -O2 -DNDEBUG -Wno-array-bounds -Wno-free-nonheap-object -Wno-maybe-uninitialized
        -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread)
else()
    # These checks cost next to nothing to compile and need no run-time library.
    list(APPEND TOVEX_FLAGS -O0 -g1 -D_GLIBCXX_ASSERTIONS -fsanitize-undefined-trap-on-error
        -fsanitize=bounds,integer-divide-by-zero,return,shift,signed-integer-overflow,unreachable)
endif()
set(CMAKE_CXX_FLAGS_DEBUG "")
set(CMAKE_CXX_FLAGS_RELEASE "")
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${TOVEX_FLAGS}>")

# With a base folder ccache makes paths relative, so no definition may hold the checkout's own path.
set(CMAKE_CXX_COMPILER_LAUNCHER
    env CCACHE_DIR=${TOVEX_CACHE}/ccache CCACHE_MAXSIZE=15G CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
    CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime,locale ccache)

# Thin archives name their objects instead of copying them.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# lld links a large test program many times faster than GNU ld.
add_link_options(-static -B${PROJECT_SOURCE_DIR}/tools/linker -fno-use-linker-plugin)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Precompiles cmake/precompiled/<name>.h and sets <result> to the option that uses it. The result lies in the user's
# cache: GCC's precompiled headers are not reproducible, so one for each checkout would defeat ccache.
function(tovex_precompile name result)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/precompiled)
    file(GLOB headers ${sources}/*.h)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headers})

    file(REAL_PATH ${CMAKE_CXX_COMPILER} compiler)
    file(TIMESTAMP ${compiler} recipe UTC)
    foreach(header IN LISTS headers)
        file(READ ${header} text)
        string(APPEND recipe "${text}")
    endforeach()
    string(SHA1 key "${recipe}${TOVEX_FLAGS}")

    set(folder ${TOVEX_CACHE}/precompiled/${name}-${key})
    set(header ${folder}/${name}.h)
    file(LOCK ${folder} DIRECTORY GUARD FUNCTION)
    if(NOT EXISTS ${header}.gch.sum)
        file(COPY ${headers} DESTINATION ${folder})
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${TOVEX_FLAGS} -x c++-header ${header} COMMAND_ERROR_IS_FATAL ANY)
        file(WRITE ${header}.gch.sum ${key})
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header}.gch.sum)
    set(${result} "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${header}>" PARENT_SCOPE)
endfunction()

tovex_precompile(standard TOVEX_STANDARD_HEADERS)
tovex_precompile(testing TOVEX_TESTING_HEADERS)
