#!/usr/bin/env bash
# Checks that every C and C++ source file of the repository is formatted with
# the project's .clang-format; lists the files that are not and exits 1.
# With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/../.."
fix=0
[[ "${1:-}" == "--fix" ]] && fix=1

mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.c' '*.cpp' '*.h' | sort -u)
bad=()
for f in "${files[@]}"; do
    [[ -f "$f" ]] || continue
    if ((fix)); then
        clang-format -i "$f"
    elif ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
        bad+=("$f")
    fi
done
if ((${#bad[@]})); then
    echo "format: ${#bad[@]} file(s) differ from .clang-format (fix with tools/format/check.sh --fix):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
((fix)) || echo "format: ${#files[@]} files formatted as .clang-format says"
