#!/usr/bin/env bash
# Builds the module and runs it on its demo database (a local Firebird file opened by the
# embedded engine, no server needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh demo

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREDTEVO_BUILD_TESTS=OFF >/dev/null
cmake --build build/release

demo_dir="$PWD/build/demo"
database="$demo_dir/demo.fdb"
mkdir -p "$demo_dir"
[ -f "$database" ] || build/release/tools/redtevo-tool init-db "$database" --demo

# datos.ini lives next to the executable that reads it; an empty server opens the file here.
cat > build/release/tools/datos.ini <<INI
[BaseDatos]
Servidor=
Ubicacion=$database
INI

build/release/tools/redtevo-tool db-check
