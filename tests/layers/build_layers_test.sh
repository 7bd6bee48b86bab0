#!/usr/bin/env bash
# The build itself refuses an include that climbs a layer: in a scratch copy of the tree, a
# file of a lower layer that includes a header of a higher one does not compile, while the same
# file without that include does.
set -euo pipefail
root=$1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$scratch" -xf -
cmake -S "$scratch" -B "$scratch/build" -G Ninja -DBUILD_TESTING=OFF >"$scratch/configure.log"

# FILE (its object, as the build names it) and the header of a higher layer it must not see.
climbs=(
    "model/DriverDefaults.cpp model/CMakeFiles/orvante_model.dir/DriverDefaults.cpp.o link/Packets.h"
    "snmp/SnmpOid.cpp snmp/CMakeFiles/orvante_snmp.dir/SnmpOid.cpp.o snmp/widgets/ConsumeHelpIds.h"
    "link/Packets.cpp link/CMakeFiles/orvante_link.dir/Packets.cpp.o sheet/HelpIds.h"
    "sheet/RangeCheck.cpp sheet/CMakeFiles/orvante_sheet_logic.dir/RangeCheck.cpp.o job/logic/PreviewGeometry.h"
)
for climb in "${climbs[@]}"; do
    read -r file object header <<<"$climb"
    cmake --build "$scratch/build" --target "$object" >"$scratch/clean.log" 2>&1 ||
        { cat "$scratch/clean.log"; echo "$file does not compile as it stands" >&2; exit 1; }
    cp "$scratch/$file" "$scratch/$file.orig"
    printf '#include "%s"\n' "$header" | cat - "$scratch/$file.orig" >"$scratch/$file"
    if cmake --build "$scratch/build" --target "$object" >"$scratch/climb.log" 2>&1; then
        echo "$file compiled with an include of $header, a higher layer" >&2
        exit 1
    fi
    grep -q "$header: No such file or directory" "$scratch/climb.log" ||
        { cat "$scratch/climb.log"; echo "$file failed for another reason" >&2; exit 1; }
    mv "$scratch/$file.orig" "$scratch/$file"
    echo "refused: $file including $header"
done
