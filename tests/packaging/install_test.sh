#!/usr/bin/env bash
# cmake --install into a temporary DESTDIR: what lands where, and a run from there.
set -u
build=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1
check "cmake --install succeeds" test $? -eq 0

check "exactly the four programs in bin" \
    test "$(cd "$root/usr/bin" && ls | tr '\n' ' ')" = "dorived orvante-driver orvante-query orvante-reg "
check "the help document in the data folder" test -s "$root/usr/share/dorived/dorived.html"
for page in dorived orvante-driver orvante-reg orvante-query; do
    check "the $page manual page" test -s "$root/usr/share/man/man1/$page.1.gz"
done
check "the README in the doc folder" test -s "$root/usr/share/doc/dorived/README.md"
machine_store=$(env -u ORVANTE_SYSTEM_REGISTRY "$root/usr/bin/orvante-reg" --system path)
check "the machine store's folder, where the program looks for it" \
    test -d "$root$(dirname "$machine_store")"
installed_readme "$root"
check "the copyright file in the doc folder" test -s "$root/usr/share/doc/dorived/copyright"
for module in orvante-print-queue.so orvante-driver-queue.so; do
    check "the module $module in the library folder" \
        test -s "$(find "$root/usr/lib" -path "*/dorived/modules/$module" | head -1)"
done
ppd=$root/usr/share/ppd/orvante/orvante-ps-laser.ppd
check "the printer description in share/ppd/orvante" test -s "$ppd"
check "the print service's model folder links to it" \
    test "$(readlink "$root/usr/share/cups/model/orvante")" = ../../ppd/orvante
check "cupstestppd passes the installed printer description" cupstestppd -q "$ppd"
# A build configured for /usr/local keeps its machine store there, below usr/local.
case "$machine_store" in
/usr/*) store_top=$(echo "$machine_store" | cut -d/ -f3) ;;
*) store_top=/ ;;
esac
check "nothing but bin, lib and share (and the machine store's folder)" \
    test "$(ls "$root/usr" | grep -vxF "$store_top" | tr '\n' ' ')" = "bin lib share "
check "no test program, benchmark or scripted-user file" \
    test -z "$(find "$root" -iname '*test*' -o -iname '*bench*' -o -iname '*script*')"
check "--version names the project version" \
    test "$("$root/usr/bin/orvante-reg" --version)" = "orvante-reg $version"

exchange "$root" "$work"
finish
