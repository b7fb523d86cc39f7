# Warnings apply to our own targets through this interface library, not to third-party headers.
add_library(quelvaro_warnings INTERFACE)
target_compile_options(quelvaro_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
if(QUELVARO_WERROR)
  target_compile_options(quelvaro_warnings INTERFACE -Werror)
endif()
