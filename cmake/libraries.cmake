# What the code links: the static libraries that ./dev builds, and Windows' own. The linker takes only what is used.

function(tovex_link_set name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "BUILT;WINDOWS")
    list(TRANSFORM arg_BUILT REPLACE "(.+)" "${TOVEX_LIBRARIES}/lib/lib\\1.a")
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${arg_BUILT} ${arg_WINDOWS})
endfunction()

tovex_link_set(third_party
    BUILT curl ssl crypto sqlite3 zint pugixml fmt
    WINDOWS advapi32 bcrypt comctl32 comdlg32 crypt32 gdi32 iphlpapi normaliz ole32 oleaut32 setupapi shell32 shlwapi
            user32 uuid uxtheme version winmm winspool ws2_32)

tovex_link_set(third_party_for_tests BUILT gtest httplib WINDOWS cryptui ntdll)
target_link_libraries(third_party_for_tests INTERFACE third_party)
