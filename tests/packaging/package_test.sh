#!/usr/bin/env bash
# The Debian package the release build made: its control fields and contents, its
# hardened programs, and a run from its unpacked files.
set -u
folder=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

deb=$(ls "$folder"/*.deb 2>/dev/null | head -1)
check "the release build's .deb" test -n "$deb"
[ -n "$deb" ] || { finish; exit 1; }

field() { dpkg-deb --field "$deb" "$1"; }
check "Package: dorived" test "$(field Package)" = dorived
check "Version: $version" test "$(field Version)" = "$version"
check "Architecture: the machine's" test "$(field Architecture)" = "$(dpkg --print-architecture)"
check "Depends names Qt's widgets library" grep -q 'libqt6widgets6' <<<"$(field Depends)"
check "Depends names SQLite" grep -q 'libsqlite3-0' <<<"$(field Depends)"
check "Description says what it is" grep -q 'settings companion' <<<"$(field Description)"
check "Recommends the desktop's opener, for the help" grep -q 'xdg-utils' <<<"$(field Recommends)"
check "Recommends Qt's translations, for the standard buttons" \
    grep -q 'qt6-translations-l10n' <<<"$(field Recommends)"

dpkg-deb --contents "$deb" | awk '{print $6}' >"$work/contents"
for file in ./usr/bin/dorived ./usr/bin/orvante-driver ./usr/bin/orvante-reg \
    ./usr/bin/orvante-query ./usr/share/dorived/dorived.html \
    ./usr/share/man/man1/orvante-reg.1.gz ./usr/share/doc/dorived/README.md \
    ./usr/share/doc/dorived/copyright ./usr/share/ppd/orvante/orvante-ps-laser.ppd \
    ./usr/share/cups/model/orvante ./usr/share/dorived/translations/dorived_de.qm \
    ./usr/share/dorived/translations/dorived_fr.qm ./usr/share/dorived/translations/dorived_es.qm; do
    check "the package holds $file" grep -qx "$file" "$work/contents"
done
check "no test program or benchmark" test -z "$(grep -iE 'test|bench' "$work/contents")"

dpkg-deb -x "$deb" "$work/root"
for program in "$work"/root/usr/bin/*; do
    name=$(basename "$program")
    sections=$(readelf --section-headers --wide "$program")
    check "$name has no .comment section" test -z "$(grep -F ' .comment' <<<"$sections")"
    check "$name carries no symbol table" test -z "$(grep -F ' .symtab' <<<"$sections")"
    check "$name is read-only after relocation" grep -q GNU_RELRO <<<"$(readelf --program-headers --wide "$program")"
    check "$name binds at start" grep -qE 'BIND_NOW|FLAGS.* NOW' <<<"$(readelf --dynamic --wide "$program")"
    check "$name calls the checked string and memory functions" \
        grep -qE ' __[a-z_]+_chk(@|$)' <<<"$(readelf --dyn-syms --wide "$program")"
done
module=$(find "$work/root/usr/lib" -name orvante-print-queue.so | head -1)
check "the package holds the print-queue module" test -s "$module"
if [ -s "$module" ]; then
    check "the module has no .comment section" \
        test -z "$(readelf --section-headers --wide "$module" | grep -F ' .comment')"
    check "the module is read-only after relocation" \
        grep -q GNU_RELRO <<<"$(readelf --program-headers --wide "$module")"
    check "the module binds at load" \
        grep -qE 'BIND_NOW|FLAGS.* NOW' <<<"$(readelf --dynamic --wide "$module")"
fi
check "the copyright file in Debian's format" \
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$work/root/usr/share/doc/dorived/copyright"
check "the copyright file names the Apache License 2.0" \
    grep -qx 'License: Apache-2.0' "$work/root/usr/share/doc/dorived/copyright"
installed_readme "$work/root"

exchange "$work/root" "$work"
finish
