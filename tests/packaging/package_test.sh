#!/usr/bin/env bash
# The Debian package: its control fields and contents, a run from its unpacked files, and
# lintian's verdict.
set -u
build=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1
check "cpack builds the package" test $? -eq 0
deb=$(ls "$work"/package/*.deb 2>/dev/null | head -1)
check "one .deb" test -n "$deb"
[ -n "$deb" ] || { cat "$work/cpack.log"; finish; exit 1; }

field() { dpkg-deb --field "$deb" "$1"; }
check "Package: dorived" test "$(field Package)" = dorived
check "Version: $version" test "$(field Version)" = "$version"
check "Architecture: the machine's" test "$(field Architecture)" = "$(dpkg --print-architecture)"
check "Depends names Qt's widgets library" grep -q 'libqt6widgets6' <<<"$(field Depends)"
check "Depends names SQLite" grep -q 'libsqlite3-0' <<<"$(field Depends)"
check "Description says what it is" grep -q 'settings companion' <<<"$(field Description)"

dpkg-deb --contents "$deb" | awk '{print $6}' >"$work/contents"
for file in ./usr/bin/dorived ./usr/bin/orvante-driver ./usr/bin/orvante-reg \
    ./usr/bin/orvante-query ./usr/share/dorived/dorived.html \
    ./usr/share/man/man1/orvante-reg.1.gz ./usr/share/doc/dorived/README.md; do
    check "the package holds $file" grep -qx "$file" "$work/contents"
done
check "no test program or benchmark" test -z "$(grep -iE 'test|bench' "$work/contents")"

dpkg-deb -x "$deb" "$work/root"
exchange "$work/root" "$work"

# The project has no licence yet: a missing copyright file is the one error allowed.
lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>"$work/lintian.err"
grep '^E:' "$work/lintian" | grep -v 'no-copyright-file' >"$work/errors"
check "lintian reports no error but the missing copyright file" test ! -s "$work/errors"
cat "$work/errors"
finish
