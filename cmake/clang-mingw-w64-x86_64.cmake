# Cross-compiles Morvik for 64-bit Windows with the host's LLVM tools, over the same mingw-w64
# headers, C runtime and libstdc++ as the g++ build: clang compiles, lld links, and llvm-rc
# compiles the resources (through its windres-compatible driver, which preprocesses for this
# target and writes an object file). Tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MORVIK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${MORVIK_MINGW_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${MORVIK_MINGW_TRIPLE})
# Debian installs llvm-rc's windres driver under its versioned name only.
find_program(CMAKE_RC_COMPILER NAMES llvm-windres llvm-windres-14 REQUIRED)

# clang does not find the C++ library of the mingw-w64 -posix g++ by itself: take its headers and
# libraries from where that compiler keeps them. The sysroot keeps the host's /usr/include out.
execute_process(COMMAND ${MORVIK_MINGW_TRIPLE}-g++-posix -print-libgcc-file-name
                OUTPUT_VARIABLE MORVIK_LIBGCC OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(MORVIK_GCC_DIR "${MORVIK_LIBGCC}" DIRECTORY)
set(MORVIK_CXX_INCLUDE "${MORVIK_GCC_DIR}/include/c++")

set(CMAKE_SYSROOT /usr/${MORVIK_MINGW_TRIPLE})
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${MORVIK_CXX_INCLUDE}
    ${MORVIK_CXX_INCLUDE}/${MORVIK_MINGW_TRIPLE} ${MORVIK_CXX_INCLUDE}/backward)
# -pthread: libstdc++ of the -posix compilers runs on winpthreads, which g++-posix links by
# itself and clang only when asked.
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-fuse-ld=lld -L${MORVIK_GCC_DIR} -pthread")
endforeach()

set(CMAKE_FIND_ROOT_PATH /usr/${MORVIK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-exec.sh)
