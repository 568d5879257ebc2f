# GoogleTest, built from source with the rest of the tree so that the cross build gets a Windows
# copy. Debian's googletest package installs the source under /usr/src/googletest; elsewhere an
# installed GTest package is used.
set(MORVIK_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest source tree")

if(EXISTS "${MORVIK_GTEST_SOURCE_DIR}/CMakeLists.txt")
  # With MSVC, GoogleTest links the same static runtime as the rest (CMAKE_MSVC_RUNTIME_LIBRARY),
  # which its CMakeLists, written for older CMake, only follows when the policy is set for it.
  set(CMAKE_POLICY_DEFAULT_CMP0091 NEW)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory("${MORVIK_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest REQUIRED)
endif()

# Cross-compiled tests run through CMAKE_CROSSCOMPILING_EMULATOR (Wine); their names say so.
if(CMAKE_CROSSCOMPILING)
  set(MORVIK_TEST_SUFFIX ".wine")
else()
  set(MORVIK_TEST_SUFFIX ".native")
endif()
