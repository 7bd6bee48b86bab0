#!/usr/bin/env bash
# orvante-driver's file commands as a person uses them.
set -u
driver=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../../packaging/checks.sh
. "$(dirname "$0")/../../packaging/checks.sh"

"$driver" defaults "$work/defaults.settings"
check "defaults writes record and 17-entry table" \
    test "$(stat -c %s "$work/defaults.settings")" -eq $((1386 + 6 + 17 * 64))
"$driver" dump "$work/defaults.settings" >"$work/dump.txt"
check "dump names the printer" grep -q '^dmDeviceName = "ORVANTE PS Laser 1200"$' "$work/dump.txt"
check "dump shows the signature in hex" grep -q '^dmSignature = 3133287595 (0xBAC22CAB)$' "$work/dump.txt"
check "dump lists the font table" grep -q '^  1\. "Arial" -> "Helvetica"$' "$work/dump.txt"

head -c 1000 "$work/defaults.settings" >"$work/short.settings"
"$driver" dump "$work/short.settings" >"$work/out.txt" 2>"$work/err.txt"
check "a short file exits 2" test $? -eq 2
check "with one line of error" test "$(wc -l <"$work/err.txt")" -eq 1
check "and nothing on standard output" test ! -s "$work/out.txt"

# A table that claims 18 entries but holds 17.
cp "$work/defaults.settings" "$work/lying.settings"
printf '\x12\x00\x00\x00\x12\x00' | dd of="$work/lying.settings" bs=1 seek=1386 conv=notrunc status=none
"$driver" dump "$work/lying.settings" >/dev/null 2>"$work/err.txt"
check "a table claiming more entries exits 2" test $? -eq 2
check "naming the file" grep -q 'lying.settings' "$work/err.txt"

"$driver" defaults "$work/no/such/folder/x.settings" 2>/dev/null
check "an unwritable target exits 2" test $? -eq 2
check "and leaves nothing behind" test ! -e "$work/no"

"$driver" frobnicate x 2>/dev/null
check "an unknown command exits 2" test $? -eq 2

"$driver" edit --queue Office extra 2>"$work/err.txt"
check "edit --queue takes one name" test $? -eq 2
check "and says how it is used" grep -q 'edit --queue \[NAME\]' "$work/err.txt"

# No print service at all: the socket it names is not there.
CUPS_SERVER=$work/none.sock HOME=$work XDG_CONFIG_HOME=$work/config \
    "$driver" edit --queue Office >"$work/out.txt" 2>"$work/err.txt"
check "edit --queue with no print service exits 2" test $? -eq 2
check "saying which service it could not reach" \
    grep -q "cannot reach the print service at $work/none.sock" "$work/err.txt"
check "and writing nothing" test ! -e "$work/config" -a ! -e "$work/.cups"

# A driver's plain edit loads no more than it needs: the queue part is a module of its own.
needed=$(readelf --dynamic --wide "$driver" | grep NEEDED)
check "the program itself needs neither the print service's library nor the widgets" \
    test -z "$(grep -E 'libcups|libQt6Widgets|libQt6Gui' <<<"$needed")"

finish
