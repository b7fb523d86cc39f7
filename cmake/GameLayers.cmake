# The game's layers as libraries the compiler and the linker keep apart.
#
# quelvaro_add_layer(TARGET ROOT <dir holding the folders> FOLDERS <folder>... [LINKS <target>...])
#
# Builds the sources of the folders into one static library. Its include path holds those folders
# alone (a folder is seen through a directory of its own in the build tree), and it links only what
# LINKS names, which passes on their include paths: a header of a layer that is not below fails to
# compile. A program made of the whole library and nothing else above it then has to link: a call
# into a higher layer, declared by hand past the include path, fails there. The layer check
# (LayerCheck.cmake) refuses what neither can see, an include that climbs with "..".
function(quelvaro_add_layer target)
  cmake_parse_arguments(L "" "ROOT" "FOLDERS;LINKS" ${ARGN})
  set(sources "")
  set(includes "")
  foreach(folder IN LISTS L_FOLDERS)
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS "${L_ROOT}/${folder}/*.cpp")
    list(APPEND sources ${folder_sources})
    set(include_dir "${CMAKE_CURRENT_BINARY_DIR}/layer-include/${folder}")
    file(MAKE_DIRECTORY "${include_dir}")
    file(CREATE_LINK "${L_ROOT}/${folder}" "${include_dir}/${folder}" SYMBOLIC)
    list(APPEND includes "${include_dir}")
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${includes})
  target_link_libraries(${target} PUBLIC ${L_LINKS})
  if(TARGET quelvaro_warnings)
    target_link_libraries(${target} PRIVATE quelvaro_warnings)
  endif()

  # The plain build judges the links. In the sanitizer and fuzzing builds every library that uses
  # the engine carries the sanitizer start-up object as well, which a whole archive would define twice.
  if(QUELVARO_SANITIZE OR QUELVARO_FUZZ)
    return()
  endif()
  set(main "${CMAKE_CURRENT_BINARY_DIR}/layer-link-main.cpp")
  if(NOT EXISTS "${main}")
    file(WRITE "${main}" "int main() { return 0; }\n")
  endif()
  add_executable(${target}_links "${main}")
  target_link_libraries(${target}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
endfunction()
