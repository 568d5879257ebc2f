# Compiles one resource script with windres and with llvm-rc, which follows the syntax of the
# Windows SDK's compiler, and fails unless both compile it to the same resources.
# Called by ctest with -DSCRIPT=... -DINCLUDE_DIR=... -DMINGW_INCLUDE=... -DWINDRES=...
# -DLLVM_RC=... -DCOMPARE=... -DWORK_DIR=...
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
get_filename_component(script_dir ${SCRIPT} DIRECTORY)

# Both run beside the script, where it finds the files it names (the icon).
execute_process(
  COMMAND ${WINDRES} -I ${INCLUDE_DIR} -O res -o ${WORK_DIR}/windres.res ${SCRIPT}
  WORKING_DIRECTORY ${script_dir}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "windres cannot compile ${SCRIPT}")
endif()

# llvm-rc, like the SDK's compiler, knows no compiler's default include path. It takes options
# with a slash as well as a dash, so a script path such as /c... would read as its /C option:
# the "--" ends the options.
execute_process(
  COMMAND ${LLVM_RC} /I ${INCLUDE_DIR} /I ${MINGW_INCLUDE} /FO ${WORK_DIR}/llvm-rc.res -- ${SCRIPT}
  WORKING_DIRECTORY ${script_dir}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "llvm-rc cannot compile ${SCRIPT}")
endif()

execute_process(
  COMMAND ${COMPARE} ${WORK_DIR}/windres.res ${WORK_DIR}/llvm-rc.res
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "windres and llvm-rc compile ${SCRIPT} to different resources")
endif()
