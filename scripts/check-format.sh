#!/usr/bin/env bash
# Fails when a tracked C or C++ file is not formatted as .clang-format says.
# With --fix, formats them in place instead.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
command -v clang-format >/dev/null || { echo "clang-format is not installed" >&2; exit 1; }
mapfile -t FILES < <(git ls-files '*.cpp' '*.h' '*.c')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${FILES[@]}"
  exit 0
fi
if ! clang-format --dry-run -Werror "${FILES[@]}" 2>"${TMPDIR:-/tmp}/qo-format.log"; then
  grep -E "^[^ ].*: (error|warning):" "${TMPDIR:-/tmp}/qo-format.log" | cut -d: -f1 | sort -u | head -20
  echo "these files are not formatted: bash scripts/check-format.sh --fix" >&2
  exit 1
fi
echo "format: ${#FILES[@]} files as .clang-format says"
