# Writes the pasted forms, compiles them as C and C++ in an old and a current standard with every
# warning an error, and runs the check of the compiled GUIDs. Any failure stops with an error.
foreach(var WRITER C_COMPILER CXX_COMPILER SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "compile_forms.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT "${out}${err}" STREQUAL "")
    message("${out}${err}")
  endif()
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status})")
  endif()
endfunction()

# Relative paths only: under Wine the writer sees the folder as a DOS path.
run("writing the forms" ${EMULATOR} "${WRITER}" .)

set(warnings -Wall -Wextra -Wpedantic -Werror)
set(link_flags ${LINK_FLAGS})
if(TARGET_WINDOWS)
  list(APPEND link_flags -static -lole32)
endif()

run("compiling the check" "${CXX_COMPILER}" ${CXX_FLAGS} -std=c++17 ${warnings}
  -I "${SOURCE_DIR}" -c "${SOURCE_DIR}/form_check_main.cpp" -o form_check_main.o)

# Pairs of C and C++ standards: the oldest each form must suit, and a current one.
set(standards "c99|c++98" "c17|c++17")
foreach(pair IN LISTS standards)
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 c_std)
  list(GET pair 1 cxx_std)
  string(REPLACE "+" "p" tag "${c_std}-${cxx_std}")
  run("compiling forms_c.c as ${c_std}" "${C_COMPILER}" ${C_FLAGS} -std=${c_std} ${warnings}
    -I "${SOURCE_DIR}" -c forms_c.c -o forms_c-${tag}.o)
  run("compiling forms_cpp.cpp as ${cxx_std}" "${CXX_COMPILER}" ${CXX_FLAGS} -std=${cxx_std}
    ${warnings} -I "${SOURCE_DIR}" -c forms_cpp.cpp -o forms_cpp-${tag}.o)
  run("linking the check" "${CXX_COMPILER}" ${CXX_FLAGS} forms_c-${tag}.o forms_cpp-${tag}.o
    form_check_main.o ${link_flags} -o form_check-${tag}.exe)
  message("== ${c_std} and ${cxx_std}")
  run("checking the compiled GUIDs" ${EMULATOR} ./form_check-${tag}.exe)
endforeach()
