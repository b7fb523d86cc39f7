# Configures the hung suite of tests/fixtures/timeouts and runs it: it must fail as timed out, soon
# after its two seconds.
# cmake -DSOURCE_DIR=... -DWORK_DIR=... -DCTEST=... -P HungSuite.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/fixtures/timeouts" -B "${WORK_DIR}"
                        -DQUELVARO_SOURCE_DIR=${SOURCE_DIR}
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the hung suite's fixture does not configure")
endif()
string(TIMESTAMP start "%s" UTC)
execute_process(COMMAND "${CTEST}" --output-on-failure WORKING_DIRECTORY "${WORK_DIR}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 120)
string(TIMESTAMP end "%s" UTC)
math(EXPR took "${end} - ${start}")
if(status EQUAL 0 OR NOT out MATCHES "endless \\(Timeout\\)")
  message(FATAL_ERROR "the hung suite was not stopped by its time limit (status ${status}):\n${out}${err}")
endif()
if(took GREATER 30)
  message(FATAL_ERROR "the hung suite with a limit of 2 s took ${took} s to stop")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "the hung suite was stopped after ${took} s")
