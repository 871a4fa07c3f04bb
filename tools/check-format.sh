#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it. Checks the files git
# tracks, or, outside a git checkout (an unpacked archive), every C++ file of the tree but
# the build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || {
    echo "check-format: clang-format is not installed (tools/setup.sh test installs it)" >&2
    exit 1
}
files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path './build*' -prune -o -path './.git' -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi
[ ${#files[@]} -gt 0 ] || {
    echo "check-format: no C++ files found under $PWD" >&2
    exit 1
}
clang-format --dry-run --Werror "${files[@]}"
echo "check-format: ${#files[@]} files formatted"
