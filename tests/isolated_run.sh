#!/usr/bin/env bash
# isolated_run.sh ORVANTE_REG PROGRAM [ARGS...]
# Runs one test program apart from the session of whoever runs ctest: a home folder of its
# own (with the XDG data, configuration, cache and state folders at their defaults inside
# it), a private runtime folder, scratch registry stores (the user's and the machine's), no
# print service but one the test starts, no display but Qt's offscreen one and no session
# bus. The home folder holds a canary: a store with profiles where the user's store would
# be. A program that changes it found a store from the user's defaults instead of its own
# fixture, and fails even when its own checks passed.
set -u
if [ $# -lt 2 ]; then
    echo "usage: $0 ORVANTE_REG PROGRAM [ARGS...]" >&2
    exit 2
fi
reg=$1
shift
here=$(cd "$(dirname "$0")" && pwd)

# Settings of the caller's that are the build's, not the user's data: the shared compiler
# cache (found before HOME changes) and the sanitizers' options.
if [ -z "${CCACHE_DIR:-}" ] && command -v ccache >/dev/null; then
    CCACHE_DIR=$(ccache -k cache_dir 2>/dev/null) && export CCACHE_DIR
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 0700 "$scratch/home" "$scratch/runtime"
export HOME=$scratch/home
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_DATA_DIRS \
      XDG_CONFIG_DIRS DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS ORVANTE_SCRIPTED_USER
export XDG_RUNTIME_DIR=$scratch/runtime
export CUPS_SERVER=$scratch/no-print-service.sock
export QT_QPA_PLATFORM=offscreen

# The canary is made by the registry tool the tests build, as a user's store is made.
canary=$HOME/.local/share/orvante/registry.sqlite3
printers='HKLM\System\CurrentControlSet\Control\Print\ORVANTE'
if ! mkdir -p "$(dirname "$canary")" ||
    ! ORVANTE_REGISTRY=$canary ORVANTE_SYSTEM_REGISTRY=$scratch/none.sqlite3 \
        "$reg" set "$printers\\Watermark Profiles" Canary binary 43,61,6e,61,72,79 >/dev/null ||
    ! ORVANTE_REGISTRY=$canary ORVANTE_SYSTEM_REGISTRY=$scratch/none.sqlite3 \
        "$reg" set "$printers\\Color Profiles" Canary binary 01,02,03,04 >/dev/null; then
    echo "isolated_run: $reg could not make the canary store" >&2
    exit 1
fi
cp -a "$(dirname "$canary")" "$scratch/canary-before"

export ORVANTE_REGISTRY=$scratch/registry.sqlite3
export ORVANTE_SYSTEM_REGISTRY=$scratch/system-registry.sqlite3

status=0
"$@" || status=$?

if ! diff -r "$scratch/canary-before" "$(dirname "$canary")" >/dev/null; then
    echo "isolated_run: $1 changed the store in its home folder ($canary): a test took" \
        "the user's store instead of one of its own" >&2
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"
