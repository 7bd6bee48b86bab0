#!/usr/bin/env bash
# isolation_test.sh BUILD ORVANTE_REG
# Every test ctest runs goes through isolated_run.sh, and isolated_run.sh keeps a user's
# stores as they were: a program that deletes the profiles of the store it finds by default
# deletes its scratch store's, and one that takes the store of its home folder fails.
set -u
build=$1
reg=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/packaging/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

listing=$(ctest --test-dir "$build" -N -V)
commands=$(grep -c ': Test command: ' <<<"$listing")
isolated=$(grep -cF ": Test command: $here/isolated_run.sh \"$reg\" " <<<"$listing")
check "ctest lists the tests" test "$commands" -gt 0
check "every test ctest runs starts with isolated_run.sh ($isolated of $commands)" \
    test "$isolated" -eq "$commands"
grep ': Test command: ' <<<"$listing" | grep -vF ": Test command: $here/isolated_run.sh " || true

# A user with profiles in both places the store is found by default.
printers='HKLM\System\CurrentControlSet\Control\Print\ORVANTE'
user_stores=("$work/home/.local/share/orvante/registry.sqlite3"
             "$work/data/orvante/registry.sqlite3")
for store in "${user_stores[@]}"; do
    mkdir -p "$(dirname "$store")"
    ORVANTE_REGISTRY=$store "$reg" set "$printers\\Watermark Profiles" Mine binary 01,02 >/dev/null
    ORVANTE_REGISTRY=$store "$reg" set "$printers\\Color Profiles" Mine binary 03,04 >/dev/null
done
cp -a "$work/home" "$work/home-before"
cp -a "$work/data" "$work/data-before"
unchanged() {
    diff -r "$work/home-before" "$work/home" >/dev/null &&
        diff -r "$work/data-before" "$work/data" >/dev/null
}
as_user() { # runs the rest under isolated_run.sh with the user's own environment
    HOME=$work/home XDG_DATA_HOME=$work/data ORVANTE_REGISTRY= ORVANTE_SYSTEM_REGISTRY= \
        "$here/isolated_run.sh" "$reg" "$@" >"$work/out" 2>&1
}

status=0
as_user sh -c '"$1" set "$2" Mine binary 05 && "$1" delete "$2"' - "$reg" \
    "$printers\\Watermark Profiles" || status=$?
check "a program writing and deleting the default store's profiles succeeds" \
    test "$status" -eq 0
check "and the user's stores are byte-identical" unchanged

status=0
as_user env -u ORVANTE_REGISTRY "$reg" delete "$printers\\Color Profiles" || status=$?
check "a program that deletes from its home folder's store fails" test "$status" -ne 0
check "saying it took the user's store" grep -q "took the user's store" "$work/out"
check "and the user's stores are byte-identical" unchanged

status=0
as_user sh -c 'exit 3' || status=$?
check "a program's own failure is the test's" test "$status" -eq 3
status=0
as_user sh -c 'test "$HOME" != "$1" && test -z "${XDG_DATA_HOME:-}" &&
               test "${QT_QPA_PLATFORM:-}" = offscreen && test -z "${DISPLAY:-}" &&
               test -d "$XDG_RUNTIME_DIR" && test "${ORVANTE_REGISTRY#"$1"}" = "$ORVANTE_REGISTRY"' \
    - "$work" || status=$?
check "the program gets its own home, runtime folder and stores, and no display" \
    test "$status" -eq 0
finish
