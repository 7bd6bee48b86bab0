# Shared by the packaging tests: counting checks, and one exchange between the installed
# orvante-driver and the installed dorived.
failures=0
passes=0
check() { # description, then a command that must succeed
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; passes=$((passes + 1)); else echo "FAILED: $what"; failures=$((failures + 1)); fi
}
finish() {
    echo "$passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}

# installed_readme ROOT: the README under ROOT links only files installed beside it and
# names only programs installed.
installed_readme() {
    local root=$1 link program
    local doc=$root/usr/share/doc/dorived
    check "the installed README links something" grep -q '](' "$doc/README.md"
    check "the installed README leaves out what only the source tree has" \
        test -z "$(grep -nE '\./run\b|\./test\b|build/|\.(cpp|h)\b|source tree only' "$doc/README.md")"
    for link in $(grep -oE '\]\([^)]+\)' "$doc/README.md" | sed -E 's/^\]\((.*)\)$/\1/' | sort -u); do
        check "the installed README's link $link is installed" test -s "$doc/$link"
    done
    # Programs, not the modules or the printer description the README names beside them.
    for program in $(grep -oE '\borvante-[a-z]+(-[a-z]+)*(\.so|\.ppd)?' "$doc/README.md" | grep -vE '\.(so|ppd)$' | sort -u); do
        check "the installed README's $program is installed" test -x "$root/usr/bin/$program"
    done
}

# exchange ROOT WORK: the programs under ROOT/usr/bin hand settings back after the scripted
# user presses Help, shows the Consumables page, then OK; the help document Help opened must be
# ROOT's installed copy. Both programs find their installed modules.
# The sheet runs on a virtual display, where Qt hands documents to the desktop's URL
# opener: a shim on PATH that writes down what it was asked to open.
exchange() {
    local root=$1 work=$2
    mkdir -p "$work/shim"
    cat >"$work/shim/xdg-open" <<SHIM
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened"
SHIM
    chmod +x "$work/shim/xdg-open"
    rm -f "$work/opened" "$work/display"
    mkfifo "$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    local xvfb=$!
    local number
    read -r number <"$work/display"
    local status=0
    # The Consumables page looks the printer's queue up, through the installed print-queue module.
    (cd "$work" && PATH="$work/shim:$PATH" DISPLAY=":$number" QT_QPA_PLATFORM=xcb \
        CUPS_SERVER="$work/no-print-service.sock" \
        ORVANTE_SCRIPTED_USER="click=helpButton,wait=200,tab=6,drawn,ok" \
        timeout 60 dbus-run-session -- "$root/usr/bin/orvante-driver" edit >"$work/edit.out" 2>&1) ||
        status=$?
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null
    check "the installed orvante-driver gets settings back from the installed dorived" \
        test "$status" -eq 0
    [ "$status" -eq 0 ] || cat "$work/edit.out"
    check "Help opened the installed help document" \
        grep -qx "file://$root/usr/share/dorived/dorived.html" "$work/opened"
    check "the installed dorived loads its print-queue module" \
        test -z "$(grep 'print queues cannot be looked up' "$work/edit.out")"
    # With no print service, a queue edit gets as far as the module's own look-up.
    CUPS_SERVER="$work/no-print-service.sock" QT_QPA_PLATFORM=offscreen \
        timeout 30 "$root/usr/bin/orvante-driver" edit --queue none >"$work/queue.out" 2>&1
    check "the installed orvante-driver loads its queue module" \
        grep -q 'cannot reach the print service' "$work/queue.out"
    grep -q 'cannot reach the print service' "$work/queue.out" || cat "$work/queue.out"
}
