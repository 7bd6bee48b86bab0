#!/usr/bin/env bash
# Builds the Debian package as the README says, in a release build folder of its own that
# later runs reuse: -DBUILD_TESTING=OFF, on a machine made to lack GoogleTest, Google
# Benchmark and Qt's test library (a look for any of them fails the configure step).
set -u
source=$1
folder=$2
generator=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/checks.sh"

mkdir -p "$folder"
cmake -S "$source" -B "$folder" -G "$generator" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON >"$folder/configure.log" 2>&1
configured=$?
check "configures without the test libraries" test "$configured" -eq 0
[ "$configured" -eq 0 ] || { cat "$folder/configure.log"; finish; exit 1; }

# Programs an earlier build made and this one no longer does must not count: they are made
# again (only linked, from the kept objects).
rm -rf "$folder/bin"
cmake --build "$folder" >"$folder/build.log" 2>&1
built=$?
check "builds" test "$built" -eq 0
[ "$built" -eq 0 ] || { tail -50 "$folder/build.log"; finish; exit 1; }

check "nothing builds with a test library" \
    test -z "$(grep -hE 'gtest|benchmark|Qt6Test' "$folder"/*.ninja "$folder"/Makefile 2>/dev/null)"
check "the programs, their modules, the help document, the translations and the icon maker only" \
    test "$(cd "$folder/bin" && ls | tr '\n' ' ')" = \
    "dorived dorived.html orvante-driver orvante-driver-queue.so orvante-icon-raster orvante-print-queue.so orvante-query orvante-reg translations "
# ./run builds its folder the same way, so a first run compiles no test.
check "./run builds without the tests" grep -q -- '-DBUILD_TESTING=OFF' "$source/run"
for page in dorived orvante-driver orvante-reg orvante-query; do
    check "the $page manual page" test -s "$folder/docs/man/$page.1.gz"
done

rm -f "$folder"/*.deb
(cd "$folder" && cpack -G DEB) >"$folder/cpack.log" 2>&1
check "cpack builds the package" test $? -eq 0
check "one .deb" test "$(ls "$folder"/*.deb 2>/dev/null | wc -l)" -eq 1
finish || { cat "$folder/cpack.log"; exit 1; }
