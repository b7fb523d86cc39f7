# Every program's manual page is made from its own --help at build time, so that the two never
# disagree: quelvaro_man_page(TARGET SECTION "what it is") writes man/TARGET.SECTION.gz in the build
# tree (read it with man -l). The fuzzing build makes no programs and so no pages.
find_program(QUELVARO_HELP2MAN help2man REQUIRED)
find_program(QUELVARO_GZIP gzip REQUIRED)

function(quelvaro_man_page target section what)
  set(page "${CMAKE_BINARY_DIR}/man/${target}.${section}")
  add_custom_command(
    OUTPUT "${page}.gz"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/man"
    COMMAND ${QUELVARO_HELP2MAN} --no-info --section ${section} --name "${what}"
            --version-string "${PROJECT_VERSION}" --output "${page}" "$<TARGET_FILE:${target}>"
    # -n: no name or time stamp inside, so the same page gives the same bytes.
    COMMAND ${QUELVARO_GZIP} -9nf "${page}"
    DEPENDS ${target}
    COMMENT "Writing the manual page of ${target}"
    VERBATIM)
  add_custom_target(${target}_man ALL DEPENDS "${page}.gz")
endfunction()
