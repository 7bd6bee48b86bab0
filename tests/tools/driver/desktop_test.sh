#!/usr/bin/env bash
# The desktop entry, the icon and the metadata as cmake --install lays them out, checked by
# the desktop's own validators.
set -u
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../../packaging/checks.sh
. "$(dirname "$0")/../../packaging/checks.sh"
id=org.orvante.PrinterSettings
root=$work/root
share=$root/usr/share

DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1
check "cmake --install succeeds" test $? -eq 0

entry=$share/applications/$id.desktop
check "the desktop entry is installed" test -s "$entry"
check "desktop-file-validate accepts it" desktop-file-validate "$entry"
check "it is named ORVANTE Printer Settings" grep -qx 'Name=ORVANTE Printer Settings' "$entry"
for name in 'Name[de]=ORVANTE-Druckereinstellungen' "Name[fr]=Paramètres d'impression ORVANTE" \
    'Name[es]=Configuración de impresión ORVANTE'; do
    check "its name in the session's language: $name" grep -qxF "$name" "$entry"
done
for language in de fr es; do
    check "its description in $language" grep -q "^Comment\\[$language\\]=." "$entry"
done
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
check "it runs an installed program" test -x "$root/usr/bin/$program"
check "it opens a queue's settings" grep -qx 'Exec=orvante-driver edit --queue --show-errors' "$entry"
check "its icon is the program's own" grep -qx "Icon=$id" "$entry"

metainfo=$share/metainfo/$id.metainfo.xml
check "the metadata is installed" test -s "$metainfo"
check "appstreamcli validate --no-net accepts it" appstreamcli validate --no-net "$metainfo"
for language in de fr es; do
    check "its name in $language" grep -q "<name xml:lang=\"$language\">" "$metainfo"
    check "its summary in $language" grep -q "<summary xml:lang=\"$language\">" "$metainfo"
    check "the windows' $language translation is installed" \
        test -s "$share/dorived/translations/dorived_$language.qm"
done
check "it launches the desktop entry" \
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
check "it names this release" grep -q "<release version=\"$version\"" "$metainfo"

check "the scalable icon" grep -q '<svg' "$share/icons/hicolor/scalable/apps/$id.svg"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
dimensions() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
for size in 16 22 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/$id.png
    check "the ${size} pixel icon is a PNG of that size" \
        test "$(head -c 8 "$png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a -a \
        "$(dimensions "$png")" = "${size}x${size}"
done

finish
