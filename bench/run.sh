#!/usr/bin/env bash
# Builds the benchmarks without sanitizers, runs them against the local Firebird server and
# prints each measured figure beside its target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/start-firebird.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DREDTEVO_BUILD_TESTS=ON -DREDTEVO_BUILD_BENCH=ON >/dev/null
cmake --build build/bench --target db_bench startup_bench gateway_bench topup_bench receipts_bench services_bench \
  service_history_bench
export REDTEVO_BENCH_DB_DIR="${REDTEVO_BENCH_DB_DIR:-$PWD/build/bench/databases}"
mkdir -p "$REDTEVO_BENCH_DB_DIR"
chmod 777 "$REDTEVO_BENCH_DB_DIR"
build/bench/bench/db_bench --benchmark_format=json --benchmark_out=build/bench/db_bench.json \
  --benchmark_out_format=json >/dev/null
build/bench/bench/service_history_bench --benchmark_format=json --benchmark_out=build/bench/service_history_bench.json \
  --benchmark_out_format=json >/dev/null
build/bench/bench/startup_bench --benchmark_format=json --benchmark_out=build/bench/startup_bench.json \
  --benchmark_out_format=json >/dev/null
build/bench/bench/gateway_bench --benchmark_format=json --benchmark_out=build/bench/gateway_bench.json \
  --benchmark_out_format=json >/dev/null
export REDTEVO_TEST_DB_DIR="$REDTEVO_BENCH_DB_DIR"
build/bench/bench/topup_bench --benchmark_format=json --benchmark_out=build/bench/topup_bench.json \
  --benchmark_out_format=json >/dev/null
build/bench/bench/receipts_bench --benchmark_format=json --benchmark_out=build/bench/receipts_bench.json \
  --benchmark_out_format=json >/dev/null
# Each flow beside its floor, interleaved and repeated: both wait on the same commits and round
# trips, whose cost drifts with whatever else the machine is doing.
build/bench/bench/services_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_format=json --benchmark_out=build/bench/services_bench.json --benchmark_out_format=json >/dev/null
python3 bench/compare.py build/bench/db_bench.json build/bench/startup_bench.json build/bench/gateway_bench.json \
  build/bench/topup_bench.json build/bench/receipts_bench.json build/bench/services_bench.json \
  build/bench/service_history_bench.json
