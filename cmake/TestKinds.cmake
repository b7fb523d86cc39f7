# Every test the build registers says how it runs, as a CTest label, and how long it may take:
#   fast    in-process suites and short tool runs; `scripts/test.sh --quick` runs these alone
#   long    the guards that play the game for minutes: kills, the monkey, the fuzz replays and the
#           whole-game runs through the launcher
#   window  a real window on an X server of the test's own
# A test that runs past its time limit is killed (with whatever it started) and fails, so a planted
# endless loop costs minutes, not the whole CI run. The limits are written for the plain build on a
# loaded two-core machine, several times what a suite takes there; the sanitizer build runs the same
# code a few times slower, so its limits are scaled.
set(QUELVARO_TIMEOUT_fast 120)
set(QUELVARO_TIMEOUT_long 600)
set(QUELVARO_TIMEOUT_window 300)
if(QUELVARO_SANITIZE)
  set(QUELVARO_TIMEOUT_SCALE 3)
else()
  set(QUELVARO_TIMEOUT_SCALE 1)
endif()

# quelvaro_test_kind(TEST KIND [TIMEOUT SECONDS]): the label and the time limit of a test; without
# TIMEOUT, the kind's own.
function(quelvaro_test_kind test kind)
  cmake_parse_arguments(K "" "TIMEOUT" "" ${ARGN})
  if(NOT kind MATCHES "^(fast|long|window)$")
    message(FATAL_ERROR "test ${test}: the kind must be fast, long or window, not '${kind}'")
  endif()
  if(NOT K_TIMEOUT)
    set(K_TIMEOUT ${QUELVARO_TIMEOUT_${kind}})
  endif()
  math(EXPR seconds "${K_TIMEOUT} * ${QUELVARO_TIMEOUT_SCALE}")
  set_tests_properties(${test} PROPERTIES LABELS ${kind} TIMEOUT ${seconds})
endfunction()
