# Configures and builds the layer fixture for one CASE in a fresh BINARY directory and prints what the
# compiler and the linker said; "fixture built" when the build succeeded. The test's own regular
# expression judges the output.
# Usage: cmake -DCASE=... -DSOURCE=... -DBINARY=... -DGENERATOR=... -DCXX=... -P BuildFixture.cmake
file(REMOVE_RECURSE "${BINARY}")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE}" -B "${BINARY}" -G "${GENERATOR}"
                        -DCMAKE_CXX_COMPILER=${CXX} -DCASE=${CASE}
                RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the fixture did not configure:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${BINARY}"
                RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(built EQUAL 0)
  message("fixture built")
endif()
