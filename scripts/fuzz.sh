#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (AddressSanitizer and UndefinedBehaviorSanitizer) and runs
# each for a bounded time, side by side: scripts/fuzz.sh [SECONDS] (default 60). Needs the assets of the
# plain build (scripts/build.sh build). The corpus grows in build-fuzz/corpus; an input that finds a
# fault is written to build-fuzz/artifacts and fails the run: make it a regression fixture by copying
# it to fuzz/regressions/HARNESS/ once mended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
harnesses=(level atlas progress script settings source)
assets="$PWD/build/assets"
if [ ! -f "$assets/Levels/Levels.xml" ]; then
  echo "fuzz: build the game first (scripts/build.sh build)" >&2
  exit 2
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DQUELVARO_FUZZ=ON -DQUELVARO_WERROR=ON \
  -DQUELVARO_PREBUILT_ASSETS="$assets" >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${harnesses[@]/#/fuzz_}"

# Seeds: the committed corpus, every input that once found a fault, and the game's current files.
for h in "${harnesses[@]}"; do
  mkdir -p "build-fuzz/corpus/$h"
  for dir in "fuzz/corpus/$h" "fuzz/regressions/$h"; do
    if [ -d "$dir" ]; then
      cp -f "$dir"/* "build-fuzz/corpus/$h/" 2>/dev/null || true
    fi
  done
done
cp -f "$assets/Levels/Levels.xml" build-fuzz/corpus/level/shipped-levels.xml
for fixture in loader phases bench; do
  cp -f "tests/fixtures/levels/$fixture/Levels/Levels.xml" "build-fuzz/corpus/level/fixture-$fixture.xml"
done
cp -f assets/levels-src/*.txt tests/fixtures/workshop/*.txt build-fuzz/corpus/source/
{ cat "$assets/GrAll/GrAll.xml"; printf '\0'; cat "$assets/GrAll/parameths_320.xml"; printf '\0'
  cat "$assets/GrAll/GrLevels.xml"; } > build-fuzz/corpus/atlas/shipped-current

rm -rf build-fuzz/artifacts build-fuzz/logs
mkdir -p build-fuzz/artifacts build-fuzz/logs
pids=()
for h in "${harnesses[@]}"; do
  dict=()
  if [ "$h" != script ] && [ "$h" != settings ] && [ "$h" != source ]; then
    dict=(-dict=fuzz/xml.dict)
  fi
  "build-fuzz/fuzz/fuzz_$h" "build-fuzz/corpus/$h" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$h-" \
    >"build-fuzz/logs/$h.txt" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!harnesses[@]}"; do
  h=${harnesses[$i]}
  if ! wait "${pids[$i]}"; then
    status=1
    echo "fuzz: $h found a fault:" >&2
    grep -E "ERROR|runtime error|SUMMARY|Test unit written" "build-fuzz/logs/$h.txt" | head -20 >&2 || true
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/logs/$h.txt")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "build-fuzz/logs/$h.txt")
  last=$( (grep -E '^#[0-9]+[[:space:]]+(DONE|pulse|NEW|REDUCE|INITED)' "build-fuzz/logs/$h.txt" || true) |
    tail -1 | sed -E 's/.*(cov: [0-9]+ ft: [0-9]+ corp: [0-9]+\/[0-9a-zA-Z]+).*/\1/')
  echo "fuzz $h: ${runs:-?} runs, ${speed:-?}/s, $last"
done
exit $status
