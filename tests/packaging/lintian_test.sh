#!/usr/bin/env bash
# lintian's verdict on the release build's package, as a Debian packager asks for it: no
# error, no warning, and none of the hardening tags, even among the pedantic and
# informational ones.
set -u
folder=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/checks.sh"
if ! command -v lintian >/dev/null; then
    echo "lintian is not installed (package lintian): the package's check is skipped"
    exit 77
fi
deb=$(ls "$folder"/*.deb 2>/dev/null | head -1)
check "the release build's .deb" test -n "$deb"
[ -n "$deb" ] || { finish; exit 1; }

report=$(lintian --pedantic -I --tag-display-limit 0 "$deb" 2>&1)
echo "$report"
check "lintian reports no error" test -z "$(grep '^E:' <<<"$report")"
check "lintian reports no warning" test -z "$(grep '^W:' <<<"$report")"
check "lintian reports no hardening tag" test -z "$(grep -E ': hardening-' <<<"$report")"
finish
