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
  if [ "$fuzzer" = AnswerFuzzer ]; then
    cp tests/fixtures/answers/*.xml "$corpus/"
    # An answer nested 100000 levels deep (some 700 KB): where a hostile one would overflow the stack.
    { printf '<a>%.0s' $(seq 100000); printf '</a>%.0s' $(seq 100000); } >"$corpus/deep.xml"
  fi
  echo "Fuzzing $fuzzer for ${seconds}s"
  # Inputs up to 1 MB, long enough to nest far deeper than any answer may.
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    "build/fuzz/tests/fuzz/$fuzzer" -max_total_time="$seconds" -max_len=1048576 -rss_limit_mb=2048 \
    -print_final_stats=0 "$corpus" 2>&1 | tail -n 3
done
