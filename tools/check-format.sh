#!/usr/bin/env bash
# Checks that every C++ file in git is formatted with the repository's .clang-format (Debian's
# clang-format 14). Prints the files that are not and fails; `tools/check-format.sh --fix` formats
# them instead. tools/web/include holds stand-in system headers, which are left as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh clang-format
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' ':!:tools/web/include/**')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# One run over all of them; each file that differs is named in its first complaint.
mapfile -t unformatted < <(clang-format --dry-run --Werror "${files[@]}" 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'not formatted with .clang-format: %s\n' "${unformatted[@]}"
  echo "run tools/check-format.sh --fix"
  exit 1
fi
echo "formatting: ${#files[@]} files as .clang-format says"
