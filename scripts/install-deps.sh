#!/usr/bin/env bash
# Installs the Debian packages a task needs; does nothing when they are all there.
# Usage: scripts/install-deps.sh demo|test
set -euo pipefail

build=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev firebird-dev libfbclient2 libcurl4-openssl-dev libpugixml-dev libbotan-2-dev libcpp-httplib-dev)
# The demo opens its database file with the embedded engine: no server process.
demo=(firebird3.0-server-core fonts-liberation xvfb xauth qt6-translations-l10n)
test=(firebird3.0-server firebird3.0-utils libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev openssl poppler-utils ca-certificates x11-utils)

case "${1:-}" in
  demo) wanted=("${build[@]}" "${demo[@]}") ;;
  test) wanted=("${build[@]}" "${demo[@]}" "${test[@]}") ;;
  *) echo "usage: $0 demo|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
