#!/usr/bin/env bash
# Builds the module and runs it on its demo database: a local Firebird file opened by the
# client library's embedded engine, no server process.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh demo

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREDTEVO_BUILD_TESTS=OFF >/dev/null
cmake --build build/release

demo_dir="$PWD/build/demo"
database="$demo_dir/demo.fdb"
mkdir -p "$demo_dir"
[ -f "$database" ] || build/release/tools/redtevo-tool init-db "$database" --demo

# datos.ini lives beside each executable that reads it; an empty server opens the file here.
for dir in build/release/tools build/release/src/app; do
  printf '[BaseDatos]\nServidor=\nUbicacion=%s\n' "$database" > "$dir/datos.ini"
done
build/release/tools/redtevo-tool db-check

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No hay pantalla en esta sesión: el módulo necesita una para mostrar su ventana."
  echo "Para verlo aquí sin pantalla:  xvfb-run -a bash scripts/run-demo.sh"
  exit 0
fi
root="$PWD"
# The report templates; the variable's value ends with its separator.
export PathReportes="$root/reports/"
# The simulated payment network, where the demo configuration row points (port 11019).
build/release/sandbox/redtevo-sandbox --port 11019 --seed sandbox/seed/demo.json &
sandbox=$!
trap 'kill "$sandbox" 2>/dev/null' EXIT
# The station's ticket port is the file TICKET.TXT in the working folder: build/demo.
cd "$demo_dir"
# The demo cashier: cajero1 has a seller in the demo users.
"$root/build/release/src/app/redtevo" cajero1
