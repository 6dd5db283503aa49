# Code generated from the member tables of src/typelib/tables.

set(TOVEX_GENERATED ${PROJECT_BINARY_DIR}/generated)

find_program(TOVEX_WIDL NAMES widl-stable widl REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(TOVEX_WIDL_OPTIONS --win64 -I/usr/include/wine/wine/windows -L/usr/lib/x86_64-linux-gnu/wine/x86_64-windows)

# tovex_generate_members(ROOM FILES name... [DEPENDS file...]) adds the generator's files to a room.
# The generator leaves an unchanged file untouched, so only the stamp tells that it has run.
function(tovex_generate_members room)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FILES;DEPENDS")
    list(TRANSFORM arg_FILES PREPEND ${TOVEX_GENERATED}/${room}/)
    file(GLOB inputs CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/tools/members/*.py ${PROJECT_SOURCE_DIR}/src/typelib/tables/*.txt)

    set(stamp ${TOVEX_GENERATED}/${room}.stamp)
    add_custom_command(OUTPUT ${stamp} BYPRODUCTS ${arg_FILES}
        COMMAND python3 -B ${PROJECT_SOURCE_DIR}/tools/members ${room} ${PROJECT_SOURCE_DIR}/src ${TOVEX_GENERATED}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${inputs} ${arg_DEPENDS} COMMENT "Generating the members of ${room}" VERBATIM)
    add_custom_target(${room}_members DEPENDS ${stamp})
    add_dependencies(${room} ${room}_members)

    list(FILTER arg_FILES INCLUDE REGEX "\\.cpp$")
    target_sources(${room} PRIVATE ${arg_FILES})
endfunction()
