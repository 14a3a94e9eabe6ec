#!/usr/bin/env bash
# Fails when a co_await awaits a temporary that holds a capturing lambda, such as a wait built inline from
# [this] { ... }: GCC 12 destroys such a temporary twice. Name the wait object first, then await it:
#   auto loaded = Engine::WaitUntil([this] { return m_loaded; });
#   co_await loaded;
# Prints each offending statement's first line (file:line: text) and exits 1; exits 0 when there is none.
# Looks at every C++ file under src/, services/ and tests/ (comments too: header examples must teach the safe form).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"

mapfile -d '' files < <(find src services tests -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0 2>/dev/null | sort -z)
[ "${#files[@]}" -eq 0 ] && exit 0

# A statement runs from the line holding co_await to the first ';' after it (in a comment: to the end of that
# line). A lambda introducer follows '(', '{', ',' or '='; one with anything but blanks between its brackets captures.
offending="$(awk '
    FNR == 1 { collecting = 0 }
    !collecting && /co_await/ {
        collecting = 1; start = FNR; first = $0; text = ""
        comment = index($0, "//")
        inComment = comment > 0 && comment < index($0, "co_await")
    }
    collecting {
        text = text " " $0
        statement = substr(text, index(text, "co_await"))
        end = index(statement, ";")
        if (end > 0 || inComment || FNR - start >= 12) {
            if (end > 0)
                statement = substr(statement, 1, end)
            if (statement ~ /[({,=][ \t]*\[[^]]*[^] \t][^]]*\]/)
                print FILENAME ":" start ": " first
            collecting = 0
        }
    }
' "${files[@]}")"

if [ -n "$offending" ]; then
    echo "co_await of a temporary holding a capturing lambda (GCC 12 destroys it twice); name it first:" >&2
    echo "$offending"
    exit 1
fi
exit 0
