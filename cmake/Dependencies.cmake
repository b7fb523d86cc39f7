find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)
find_package(CURL REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
if(QUELVARO_BENCH)
  find_package(benchmark REQUIRED)
endif()
pkg_check_modules(CAIRO IMPORTED_TARGET cairo)
pkg_check_modules(VORBIS IMPORTED_TARGET vorbisenc vorbis ogg)

find_path(STB_INCLUDE_DIR stb_rect_pack.h PATH_SUFFIXES stb)

# The label font comes from Debian's fonts-comfortaa (SIL Open Font License 1.1).
find_file(QUELVARO_FONT_FILE Comfortaa-Bold.ttf PATHS /usr/share/fonts/truetype/comfortaa REQUIRED)
