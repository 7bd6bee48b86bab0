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

# Reads have a bound: a device, a link to one, a file larger than any settings file and an
# endless standard input are refused at once (the timeout only keeps a fault from hanging
# the test).
ln -s /dev/zero "$work/zero.settings"
for source in /dev/zero "$work/zero.settings"; do
    timeout 20 "$driver" dump "$source" >/dev/null 2>"$work/err.txt"
    check "dump $source exits 2" test $? -eq 2
    check "saying it is a device" grep -q "$source: it is a device" "$work/err.txt"
done
head -c 65521 /dev/zero >"$work/large.settings"
"$driver" dump "$work/large.settings" >/dev/null 2>"$work/err.txt"
check "a file larger than any settings file exits 2" test $? -eq 2
check "saying how large one may be" grep -q 'larger than 65520 bytes' "$work/err.txt"
yes | timeout 20 "$driver" dump /dev/stdin >/dev/null 2>"$work/err.txt"
check "an endless standard input exits 2" test "${PIPESTATUS[1]}" -eq 2
check "saying how large one may be" grep -q 'larger than 65520 bytes' "$work/err.txt"

# A save makes a file of its own beside the target: what another user planted at the names
# saves used to write through stays as it was, and the mode is what the umask leaves.
mkdir "$work/shared"
chmod 0777 "$work/shared"
echo precious >"$work/victim"
ln -s "$work/victim" "$work/shared/x.settings.partial"
ln -s "$work/victim" "$work/shared/x.settings.new"
(umask 077 && "$driver" defaults "$work/shared/x.settings")
check "defaults saves beside planted links" test "$(stat -c %s "$work/shared/x.settings")" -eq 2480
check "with the mode umask 077 leaves" test "$(stat -c %a "$work/shared/x.settings")" = 600
check "what the links point to is untouched" test "$(cat "$work/victim")" = precious
check "the links stay links" test -L "$work/shared/x.settings.partial" -a -L "$work/shared/x.settings.new"
check "and nothing else is left" test "$(ls -A "$work/shared" | wc -l)" -eq 3
(umask 022 && "$driver" defaults "$work/shared/x.settings")
check "a save over a file takes the mode umask 022 leaves" \
    test "$(stat -c %a "$work/shared/x.settings")" = 644

"$driver" defaults /dev/null 2>"$work/err.txt"
check "a device is no file to save to" test $? -eq 2
check "saying so" grep -q '/dev/null: it is a device' "$work/err.txt"
check "and it stays a device" test -c /dev/null

if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1; then
    # Root, run with another user's paths, does not act through that user's links.
    ln -s "$work/victim" "$work/shared/theirs.settings"
    chown -h nobody "$work/shared/theirs.settings"
    for command in defaults dump; do
        "$driver" "$command" "$work/shared/theirs.settings" >/dev/null 2>"$work/err.txt"
        check "root's $command through another user's link exits 2" test $? -eq 2
        check "saying whose link it is" grep -q 'is a link of another user' "$work/err.txt"
    done
    check "what that link points to is untouched" test "$(cat "$work/victim")" = precious
    check "and the link stays" test -L "$work/shared/theirs.settings"

    # Another user without the right to write the folder is told so.
    chmod 0755 "$work"
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
        "$driver" defaults "$work/nobody.settings" 2>"$work/err.txt"
    check "a folder without the right to write exits 2" test $? -eq 2
    check "saying permission is denied" grep -q "nobody.settings.*Permission denied" "$work/err.txt"

    # A full disk: a file system of a few pages, filled, in a mount namespace of its own.
    mkdir "$work/small"
    unshare -m sh -c 'mount -t tmpfs -o size=8k tmpfs "$1" || exit 77
        printf before >"$1/full.settings"
        dd if=/dev/zero of="$1/fill" bs=4096 count=4 2>/dev/null
        "$2" defaults "$1/full.settings"; status=$?
        [ "$(cat "$1/full.settings")" = before ] || status=99
        exit $status' sh "$work/small" "$driver" 2>"$work/err.txt"
    status=$?
    if [ "$status" -ne 77 ]; then
        check "a full disk exits 2, leaving the file as it was" test "$status" -eq 2
        check "saying the disk is full" grep -q 'full.settings: No space left on device' "$work/err.txt"
    fi
fi

# Without a display, dorived says so and the driver's side says why, not that it crashed.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM dbus-run-session -- \
    "$driver" edit >"$work/out.txt" 2>"$work/err.txt"
check "edit without a display exits 2" test $? -eq 2
check "dorived says there is no display" grep -q '^dorived: no display' "$work/err.txt"
check "the driver's side says dorived cannot show the settings" \
    grep -q 'dorived cannot show the settings: no display' "$work/err.txt"
check "nothing calls it a crash" test -z "$(grep -i crash "$work/err.txt")"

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
