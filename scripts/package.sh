#!/usr/bin/env bash
# Builds the Debian package of the game: scripts/package.sh [DIR] writes DIR/quelvaro_VERSION_ARCH.deb
# (DIR defaults to build-package). The program is built with Debian's hardening flags and laid out
# as Debian lays out games: /usr/games/quelvaro, its assets in /usr/share/games/quelvaro. When the
# plain build (build/) has made the assets, the package borrows them instead of making them again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=${1:-build-package}

eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# CMake reads no CPPFLAGS: the fortify definition goes with the compiler flags.
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS" LDFLAGS

assets=()
targets=(quelvaro quelvaro_man quelvaro-verdict quelvaro-verdict_man screenshots changelog)
if [ -f build/assets/GrAll/GrAll.png ] && [ -f build/assets/Levels/Hints.xml ]; then
  assets=(-DQUELVARO_PREBUILT_ASSETS="$PWD/build/assets")
else
  targets=(all)
fi
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DQUELVARO_INSTALL_BINDIR=games -DQUELVARO_INSTALL_DATADIR=share/games/quelvaro \
  -DQUELVARO_SYSTEM_FONT=/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf \
  -DQUELVARO_TESTS=OFF -DQUELVARO_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "${assets[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}"
rm -f "$dir"/quelvaro_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
ls "$dir"/quelvaro_*.deb
