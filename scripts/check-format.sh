#!/usr/bin/env bash
# Checks that every C++ source and header in the repository (committed or new, not ignored) is laid
# out as the root .clang-format says, and names each file that is not. With --fix, formats those
# files instead.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
if [ "${1:-}" = "--fix" ]; then
  fix=1
elif [ $# -gt 0 ]; then
  echo "usage: scripts/check-format.sh [--fix]" >&2
  exit 2
fi

files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  while IFS= read -r -d '' f; do
    [ -f "$f" ] && files+=("$f")
  done < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' '*.hpp' '*.cc')
else
  # An unpacked archive: every such file outside the build trees.
  while IFS= read -r -d '' f; do
    files+=("${f#./}")
  done < <(find . \( -path './build*' -o -path './.git' \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) -print0)
fi

# One clang-format for all files: it names each place that differs as FILE:LINE:COLUMN.
bad=()
report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1 >/dev/null) || true
if [ -n "$report" ]; then
  mapfile -t bad < <(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
  if [ ${#bad[@]} -eq 0 ]; then
    # Not a list of places: clang-format itself failed (a file it cannot read, a broken .clang-format).
    printf '%s\n' "$report" >&2
    exit 1
  fi
fi

if [ ${#bad[@]} -eq 0 ]; then
  echo "format: ${#files[@]} files as .clang-format lays them out"
  exit 0
fi
if [ "$fix" -eq 1 ]; then
  clang-format -i "${bad[@]}"
  printf 'format: reformatted %s\n' "${bad[@]}"
  exit 0
fi
echo "format: these files differ from what .clang-format makes of them (scripts/check-format.sh --fix):" >&2
printf '  %s\n' "${bad[@]}" >&2
exit 1
