#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and feeds each arbitrary bytes for a bounded time;
# any crash, leak or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${REDTEVO_FUZZ_SECONDS:-20}"
CXX=clang++ CC=clang cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREDTEVO_SANITIZE=ON \
  -DREDTEVO_BUILD_TESTS=OFF -DREDTEVO_BUILD_FUZZ=ON >/dev/null
cmake --build build/fuzz --target AnswerFuzzer DesencriptaFuzzer
for fuzzer in AnswerFuzzer DesencriptaFuzzer; do
  corpus="build/fuzz/corpus/$fuzzer"
  mkdir -p "$corpus"
  [ "$fuzzer" = AnswerFuzzer ] && cp tests/fixtures/answers/*.xml "$corpus/"
  echo "Fuzzing $fuzzer for ${seconds}s"
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    "build/fuzz/tests/fuzz/$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 \
    "$corpus" 2>&1 | tail -n 3
done
