# Warnings, sanitizers and Windows target definitions shared by every target.

set(TW_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
# GCC 12 reports -Wrestrict inside libstdc++'s own string code at -O2/-O3 (a known false
# positive in inlined std::string operations); it says nothing about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND TW_WARNINGS -Wno-restrict)
endif()
if(TW_WERROR)
    list(APPEND TW_WARNINGS -Werror)
endif()

add_library(tw_build_options INTERFACE)
target_compile_options(tw_build_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:${TW_WARNINGS}>)
target_include_directories(tw_build_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

if(WIN32)
    # Unicode W functions only; Windows 7 is the oldest system the program runs on.
    target_compile_definitions(tw_build_options INTERFACE
        UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
endif()

if(TW_SANITIZE AND NOT WIN32)
    target_compile_options(tw_build_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(tw_build_options INTERFACE -fsanitize=address,undefined)
endif()
