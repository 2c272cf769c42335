#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ (KNOCKROLL_FUZZ=ON: libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each one, for a number of inputs or for a time. A target keeps its
# corpus in build-fuzz/corpus/<target>/, grown from fuzz/seeds/<target>/; a crash, a hang (10 s), a
# sanitizer report or a broken property stops the script with status 1 and leaves the input that did it
# in build-fuzz/artifacts/. Inputs go up to 1 MiB, and each target has a seed nested or drawn out far
# past what its reader allows, so a fault that needs a deep or long input is in the fuzzer's reach.
# Usage: scripts/fuzz.sh [--runs N | --seconds S] [TARGET...]   (default: 20 seconds each, every target;
# a TARGET is a fuzz/*Fuzz.cpp file's name without .cpp, e.g. LevelListFuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time=20)
if [ "${1:-}" = "--runs" ]; then
  limit=(-runs="$2"); shift 2
elif [ "${1:-}" = "--seconds" ]; then
  limit=(-max_total_time="$2"); shift 2
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*Fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKNOCKROLL_FUZZ=ON \
  -DKNOCKROLL_BUILD_TESTS=OFF -DKNOCKROLL_BUILD_BENCH=OFF -DKNOCKROLL_WERROR="${KNOCKROLL_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

mkdir -p build-fuzz/artifacts
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  seeds=()
  [ -d "fuzz/seeds/$t" ] && seeds=("fuzz/seeds/$t")
  log="build-fuzz/$t.log"
  started=$SECONDS
  if ! "build-fuzz/fuzz/fuzz_$t" "build-fuzz/corpus/$t" "${seeds[@]}" "${limit[@]}" -max_len=1048576 -timeout=10 \
       -rss_limit_mb=2048 -artifact_prefix="build-fuzz/artifacts/$t-" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "fuzz: $t failed; the input is in build-fuzz/artifacts/ (log: $log)" >&2
    exit 1
  fi
  runs="$(grep -oE '^Done [0-9]+ runs' "$log" | grep -oE '[0-9]+' || echo '?')"
  echo "fuzz: $t: $runs inputs in $((SECONDS - started)) s, no fault"
done
