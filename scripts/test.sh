#!/usr/bin/env bash
# Installs what is missing, builds, runs the engine's lifetime tests (routines, destruction, tweens,
# pool) under AddressSanitizer and UndefinedBehaviorSanitizer, then runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh build

sanitized=(engine_LifecycleTest engine_RoutineTest engine_SceneTest engine_TweenTest engine_ObjectPoolTest)
cmake -S . -B build-asan -G Ninja -DKNOCKROLL_SANITIZE=ON -DKNOCKROLL_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$(nproc)" --target "${sanitized[@]}"
for t in "${sanitized[@]}"; do
  ASAN_OPTIONS=detect_leaks=0 "build-asan/tests/$t" --gtest_brief=1
done

ctest --test-dir build --output-on-failure -j "$(nproc)"
