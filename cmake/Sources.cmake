# Source sets by layer. Files are found by where they live, so a new file in the right folder
# joins the right target:
#   src/**/ui/**, src/framework/**       Win32 windows (program only)
#   src/base/**                          portable helpers every layer uses
#   src/platform/*.cpp                   the platform interfaces' shared code
#   src/platform/win32/**                Win32 backend of the platform interfaces
#   src/platform/posix/**                POSIX backend
#   src/shellext/**                      twshx.dll (its own CMakeLists.txt)
#   src/cli/**                           tidewrack-scan
#   everything else under src/           the portable engine (never includes <windows.h>)

function(tw_glob out)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARGN})
    list(SORT files)
    set(${out} ${files} PARENT_SCOPE)
endfunction()

set(TW_SRC ${PROJECT_SOURCE_DIR}/src)
tw_glob(TW_ALL_SOURCES ${TW_SRC}/*.cpp)

set(TW_ENGINE_SOURCES ${TW_ALL_SOURCES})
list(FILTER TW_ENGINE_SOURCES EXCLUDE REGEX "/src/(base|platform|framework|shellext|cli)/")
list(FILTER TW_ENGINE_SOURCES EXCLUDE REGEX "/ui/")

set(TW_UI_SOURCES ${TW_ALL_SOURCES})
list(FILTER TW_UI_SOURCES INCLUDE REGEX "/src/([a-z_]+/)+ui/|/src/framework/")
list(FILTER TW_UI_SOURCES EXCLUDE REGEX "/src/shellext/")
# The program's entry point stays out of the UI library so the UI tests can link it.
list(FILTER TW_UI_SOURCES EXCLUDE REGEX "/src/app/ui/win_main\\.cpp$")

tw_glob(TW_BASE_SOURCES ${TW_SRC}/base/*.cpp)
file(GLOB TW_PLATFORM_COMMON_SOURCES CONFIGURE_DEPENDS ${TW_SRC}/platform/*.cpp)
tw_glob(TW_WIN32_SOURCES ${TW_SRC}/platform/win32/*.cpp)
tw_glob(TW_POSIX_SOURCES ${TW_SRC}/platform/posix/*.cpp)
tw_glob(TW_CLI_SOURCES ${TW_SRC}/cli/*.cpp)
