#!/usr/bin/env bash
# The layer check passes on the project and fails on a tree whose include climbs.
set -euo pipefail
root=$1
check=$root/scripts/check-layers

"$check" "$root"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch"/{model,link,sheet,snmp/widgets,app,tests}
echo '#include "model/DriverDevMode.h"' >"$scratch/link/Down.h"
echo '#include "link/DriverUIApp.h"' >"$scratch/sheet/Down.cpp"
echo '#include "sheet/DriverPage.h"' >"$scratch/snmp/widgets/Page.cpp"
echo '#include "app/Pages.h"' >"$scratch/tests/Top.cpp"
echo '  #  include "snmp/SnmpCodec.h"' >"$scratch/link/Indented.h"
"$check" "$scratch" >"$scratch/clean.txt"

# Each of these climbs: into app/, from the manager into its pages, from model/.
echo '#include "app/DriverUIApp.h"' >"$scratch/sheet/Climbs.h"
echo '#include "snmp/widgets/logic/SettingsPageRules.h"' >"$scratch/snmp/Climbs.cpp"
echo '#include "link/Packets.h"' >"$scratch/model/Climbs.cpp"
status=0
"$check" "$scratch" >"$scratch/out.txt" || status=$?
cat "$scratch/out.txt"
[ "$status" = 1 ] || { echo "a climbing include passed the check (status $status)" >&2; exit 1; }
for line in "sheet/Climbs.h (layer 5) includes app/DriverUIApp.h (layer 7)" \
            "snmp/Climbs.cpp (layer 3) includes snmp/widgets/logic/SettingsPageRules.h (layer 6)" \
            "model/Climbs.cpp (layer 1) includes link/Packets.h (layer 4)"; do
    grep -qxF "$line" "$scratch/out.txt" || { echo "not listed: $line" >&2; exit 1; }
done
[ "$(wc -l <"$scratch/out.txt")" = 3 ] || { echo "a legal include was listed" >&2; exit 1; }
echo "layer check: passes the project, lists each climb"
