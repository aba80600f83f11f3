#!/usr/bin/env bash
# Includes run downwards only. Fails when
#   - a file under src/platform/ includes application code,
#   - a file under src/platform/ui/ includes src/platform/services/,
#   - a file under src/core/ includes a subsystem or src/app/,
#   - a file outside src/app/ includes anything of src/app/ (the delegate),
#   - a file under src/modules/ includes anything but the platform and its own module,
#   - two folders of src/ include each other, directly or round a longer circle.
set -euo pipefail
cd "$(dirname "$0")/../src"

fail=0
report() { echo "check-includes: $*" >&2; fail=1; }

# "file:path" for every quoted include of the files under the folders given.
includes() { grep -rHo --include='*.h' --include='*.cpp' '^#include "[^"]*"' "$@" | sed 's/#include "\(.*\)"/\1/'; }
all=(*/)

while IFS=: read -r file path; do
    [[ $path == platform/* ]] || report "$file includes application code ($path)"
done < <(includes platform)

while IFS=: read -r file path; do
    [[ $path == platform/services/* ]] && report "$file includes a platform service ($path); services are wired from above"
done < <(includes platform/ui)

while IFS=: read -r file path; do
    [[ $path == core/* || $path == platform/* ]] || report "$file includes $path, outside core/ and platform/"
done < <(includes core)

while IFS=: read -r file path; do
    module=${file#modules/}
    module=modules/${module%%/*}/
    [[ $path == platform/* || $path == "$module"* ]] || report "$file includes $path; a module uses the platform only"
done < <(includes modules)

while IFS=: read -r file path; do
    [[ $file == app/* ]] && continue
    [[ $path == app/* ]] && report "$file includes $path; only app/ may include the composition root"
done < <(includes "${all[@]%/}")

# Circles between folders: a subsystem, a room of core/ or a part of platform/ (the folders of
# platform/ui/ are one layer, sorted for reading).
folder() {
    local IFS=/
    local -a part=($1)
    if [[ (${part[0]} == core || ${part[0]} == platform) && ${#part[@]} -gt 2 ]]; then
        REPLY="${part[0]}/${part[1]}"
    else
        REPLY=${part[0]}
    fi
}
edges=$(includes "${all[@]%/}" | while IFS=: read -r file path; do
    folder "$file"; from=$REPLY
    folder "$path"; to=$REPLY
    [[ $from != "$to" ]] && echo "$from $to"
done | sort -u)
if circle=$(printf '%s\n' "$edges" | tsort 2>&1 >/dev/null) && [[ -z $circle ]]; then
    :
else
    report "folders include each other: $(printf '%s\n' "$circle" | sed -n 's/^tsort: //p' | grep -v 'input contains a loop' | tr '\n' ' ')"
fi

[[ $fail == 0 ]] && echo "check-includes: includes run downwards"
exit $fail
