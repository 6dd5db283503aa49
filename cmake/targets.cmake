# How a folder becomes a target. Sources are found, never listed.

# Lets a target exist while its folder has no sources.
set(TOVEX_EMPTY_SOURCE ${PROJECT_BINARY_DIR}/empty.cpp)
file(CONFIGURE OUTPUT ${TOVEX_EMPTY_SOURCE} CONTENT "")

function(tovex_find_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT sources)
        set(sources ${TOVEX_EMPTY_SOURCE})
    endif()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Fails the target's build if a file of the folder includes a header of one of the remaining arguments.
function(tovex_forbid_includes target folder)
    add_custom_command(TARGET ${target} PRE_LINK
        COMMAND ${PROJECT_SOURCE_DIR}/tools/forbid_includes ${folder} ${ARGN} VERBATIM)
endfunction()

# A folder's own CMakeLists.txt adds what is special to it: generated code, resources, further libraries.
function(tovex_add_extras folder)
    file(GLOB extras CONFIGURE_DEPENDS ${folder}/CMakeLists.txt)
    if(extras)
        add_subdirectory(${folder})
    endif()
endfunction()
