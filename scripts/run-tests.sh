#!/usr/bin/env bash
# Installs what the tests need, starts the local Firebird server, builds everything with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/start-firebird.sh

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DREDTEVO_SANITIZE=ON -DREDTEVO_WERROR=$werror \
      -DREDTEVO_BUILD_BENCH=ON >/dev/null
cmake --build build/test

# The answer reader and the password deciphering take arbitrary bytes for a while first.
scripts/run-fuzzers.sh

# Each suite creates its own databases here; the server must be able to open them.
export REDTEVO_TEST_DB_DIR="$PWD/build/test/databases"
rm -rf "$REDTEVO_TEST_DB_DIR"
mkdir -p "$REDTEVO_TEST_DB_DIR"
chmod 777 "$REDTEVO_TEST_DB_DIR"

cd build/test
ctest --output-on-failure -j2
