#!/usr/bin/env bash
# Each manual page renders without a warning, carries the project version, and every
# option it documents is in its program's --help.
set -u
pages=$1
version=$2
bin=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/checks.sh"

for page in "$pages"/*.1; do
    name=$(basename "$page" .1)
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    check "$name.1 renders without warnings" test -z "$warnings"
    [ -z "$warnings" ] || echo "$warnings"
    check "$name.1 names version $version" grep -q "\"dorived $version\"" "$page"
    help=$("$bin/$name" --help)
    check "$name --help exits 0" test $? -eq 0
    check "$name --version is '$name $version'" test "$("$bin/$name" --version)" = "$name $version"
    usage=$("$bin/$name" --bogus 2>&1 >/dev/null)
    check "$name with a bad argument exits 2" test $? -eq 2
    check "$name with a bad argument prints the usage on standard error" \
        grep -q '^usage:' <<<"$usage"
    for option in $(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | grep -oE -- '--[a-z]+' | sort -u); do
        check "$name --help lists $option" grep -q -- "$option" <<<"$help"
    done
done
finish
