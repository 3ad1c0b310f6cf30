# GoogleTest from Debian's googletest sources, built with the project's own compiler.
set(TW_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${TW_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)

# Registers every test of an executable with ctest, one process per test so that a crash in one
# cannot hide the rest. Discovery runs at test time: under a cross build it needs Wine.
# Extra arguments are test properties.
function(tw_discover_tests target prefix)
    gtest_discover_tests(${target}
        TEST_PREFIX ${prefix}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        PROPERTIES TIMEOUT 120 ${ARGN})
endfunction()
