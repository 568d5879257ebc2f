# Runs the fuzzer for SECONDS on a fresh copy of SEED_CORPUS under WORK_DIR; fails on any finding.
# Called by ctest with -DFUZZER=... -DSEED_CORPUS=... -DDICTIONARY=... -DWORK_DIR=... -DSECONDS=...
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/artifacts)
file(COPY ${SEED_CORPUS}/ DESTINATION ${WORK_DIR}/corpus)

execute_process(
  COMMAND ${FUZZER} ${WORK_DIR}/corpus
    -dict=${DICTIONARY}
    -max_total_time=${SECONDS}
    -timeout=10
    -max_len=4096
    -print_final_stats=1
    -artifact_prefix=${WORK_DIR}/artifacts/
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE result
)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The fuzzer failed (${result}). The failing input is under "
                      "${WORK_DIR}/artifacts; replay it with: ${FUZZER} <that file>")
endif()
