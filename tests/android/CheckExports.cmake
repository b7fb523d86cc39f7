# cmake -DLIBRARY=FILE -DNM=nm -P CheckExports.cmake: fails unless the shared object's exported
# functions are exactly the bridge's entry points (no test probe, no engine or game symbol).
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE table RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} cannot read ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${table}")
set(exported)
foreach(line IN LISTS lines)
  # Code only (T, W, i): the linker's own markers (_edata, _end, __bss_start) are not functions.
  # A sanitized build adds the sanitizers' option hooks, which their runtime looks up by name.
  if(line MATCHES "^[0-9a-f]+ [TWi] (.+)$")
    set(name "${CMAKE_MATCH_1}")
    if(NOT name MATCHES "^__(a|l|ub)san_default_")
      list(APPEND exported "${name}")
    endif()
  endif()
endforeach()
list(SORT exported)
set(expected
  JNI_OnLoad
  Java_org_quelvaro_QuelvaroRenderer_nativeInit
  Java_org_quelvaro_QuelvaroRenderer_nativeKeyBack
  Java_org_quelvaro_QuelvaroRenderer_nativeOnPause
  Java_org_quelvaro_QuelvaroRenderer_nativeOnResume
  Java_org_quelvaro_QuelvaroRenderer_nativeRender
  Java_org_quelvaro_QuelvaroRenderer_nativeSetPaths
  Java_org_quelvaro_QuelvaroRenderer_nativeShutdown
  Java_org_quelvaro_QuelvaroRenderer_nativeTouch
  jni_openURL)
if(NOT exported STREQUAL expected)
  string(REPLACE ";" "\n  " got "${exported}")
  message(FATAL_ERROR "${LIBRARY} exports other functions than the entry points:\n  ${got}")
endif()
message(STATUS "${LIBRARY}: the entry points and nothing else")
