#!/usr/bin/env bash
# The layering check against includes that reach a higher layer without naming
# it the usual way: an angle-bracket include through the include root, and a
# quoted one that climbs out of its own folder with "../". A copy of the tree
# passes as it is; with the two planted, it fails and names both files.
# Usage: tests/layering-planted.sh SOURCE_DIR
set -u
src=$1
check=$src/scripts/check-layers
work=$(mktemp -d "${TMPDIR:-/tmp}/krix-layering.XXXXXX")
trap 'rm -rf "$work"' EXIT

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

mkdir -p "$work/tree/hardware"
cp -R "$src/src" "$src/rebuild" "$src/tools" "$work/tree/"
cp -R "$src/hardware/include" "$work/tree/hardware/"

if ! out=$("$check" "$work/tree" 2>&1); then
  fail "the clean copy does not pass:"
  echo "$out"
fi

# Both headers must exist: an include that reaches no file belongs to no layer.
for header in acquisition/gaugedisplay.h ui/dialogs/setuprunvalues.h; do
  [ -f "$work/tree/src/$header" ] || fail "src/$header is gone; plant another header"
done
printf '#include <QString>\n#include <acquisition/gaugedisplay.h>\n' > "$work/tree/src/core/plantedangle.cpp"
printf '#include "settingkeys.h"\n#include "../ui/dialogs/setuprunvalues.h"\n' > "$work/tree/src/config/plantedrelative.cpp"

out=$("$check" "$work/tree" 2>&1)
status=$?
echo "$out"
[ "$status" -ne 0 ] || fail "the check passes with the planted includes"
grep -q '^layering: src/core/plantedangle.cpp (src/core) includes acquisition/gaugedisplay.h from the higher layer src/acquisition$' <<<"$out" \
  || fail "the angle-bracket include is not named"
grep -q '^layering: src/config/plantedrelative.cpp (src/config) includes ../ui/dialogs/setuprunvalues.h from the higher layer src/ui/dialogs$' <<<"$out" \
  || fail "the relative include is not named"
grep -q '^layering: 2 fault(s)$' <<<"$out" || fail "faults other than the two planted are reported"

exit "$failed"
