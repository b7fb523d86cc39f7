#!/usr/bin/env bash
# Installs what is missing, checks the layout of every C++ file against .clang-format, builds, and
# runs the whole test suite twice: once plain, once under AddressSanitizer and
# UndefinedBehaviorSanitizer. Between the two it builds the Debian package and installs, plays and
# removes it (scripts/package-test.sh); last it fuzzes every harness for a minute (clang's libFuzzer
# under the same sanitizers). Exits non-zero on any failure.
#
# scripts/test.sh --quick: the format check, the plain build and the tests of kind fast alone (no
# package, no sanitizers, no fuzzing, none of the long or window tests); well under a minute of tests
# on two cores, for the loop of editing and trying.
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
if [ "${1:-}" = "--quick" ]; then
  quick=1
elif [ $# -gt 0 ]; then
  echo "usage: scripts/test.sh [--quick]" >&2
  exit 2
fi
scripts/setup.sh
jobs=$(nproc)

if [ "$quick" = 1 ]; then
  echo "== format"
  scripts/check-format.sh
  echo "== plain build"
  scripts/build.sh build -DQUELVARO_WERROR=ON
  echo "== fast tests"
  (cd build && ctest --output-on-failure -j "$jobs" -L '^fast$')
  exit 0
fi

echo "== format"
scripts/check-format.sh

echo "== plain build"
scripts/build.sh build -DQUELVARO_WERROR=ON
(cd build && ctest --output-on-failure -j "$jobs")

echo "== package"
scripts/package.sh
scripts/package-test.sh

echo "== sanitizer build"
scripts/build.sh build-asan -DQUELVARO_WERROR=ON -DQUELVARO_SANITIZE=ON -DQUELVARO_BENCH=OFF \
  -DQUELVARO_PREBUILT_ASSETS="$PWD/build/assets"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j "$jobs")

echo "== fuzzing"
scripts/fuzz.sh "${QUELVARO_FUZZ_SECONDS:-60}"
