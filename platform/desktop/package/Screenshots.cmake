# cmake -DGAME=PROGRAM -DOUT=DIR -P Screenshots.cmake: the pictures the metainfo shows, taken by the
# game itself, headless, each from a fresh writable folder so that no player's progress shows.
# 960 x 640 is the screen class most laptops start in.
set(scratch "${OUT}/scratch")
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}")
# NAME|OPTIONS (comma-separated, or -)|the frame to capture: the main menu once it has faded in, levels
# once the pirate has walked in.
set(shots
  "main-menu|-|90"
  "level|--level,18|160"
  "two-at-a-time|--level,40|160")
foreach(shot ${shots})
  string(REPLACE "|" ";" parts "${shot}")
  list(GET parts 0 name)
  list(GET parts 1 options)
  list(GET parts 2 frame)
  string(REPLACE "," ";" options "${options}")
  list(REMOVE_ITEM options "-")
  file(WRITE "${scratch}/${name}.txt" "${frame} shot ${OUT}/${name}.png\n${frame} quit\n")
  execute_process(
    COMMAND "${GAME}" --headless --window 960x640 ${options} --writable "${scratch}/${name}"
            --script "${scratch}/${name}.txt"
    RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT EXISTS "${OUT}/${name}.png")
    message(FATAL_ERROR "screenshot ${name}: status ${status}: ${err}")
  endif()
endforeach()
file(REMOVE_RECURSE "${scratch}")
