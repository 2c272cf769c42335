#!/usr/bin/env bash
# Installs what is missing; builds with g++ and runs every test, then the engine's lifetime tests
# (routines, destruction, tweens, pool) again under AddressSanitizer and UndefinedBehaviorSanitizer; builds
# in Release (-O3) and runs every test; builds with clang and runs every test; then checks the installed
# game (scripts/install_check.sh). Warnings stop the build only with KNOCKROLL_WERROR=ON (CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
scripts/install.sh build
ctest --test-dir build --output-on-failure -j "$jobs"

sanitized=(engine_LifecycleTest engine_RoutineTest engine_SceneTest engine_TweenTest engine_ObjectPoolTest engine_CloneTest)
cmake -S . -B build-asan -G Ninja -DKNOCKROLL_SANITIZE=ON -DKNOCKROLL_BUILD_BENCH=OFF \
  -DKNOCKROLL_WERROR="${KNOCKROLL_WERROR:-OFF}" >/dev/null
cmake --build build-asan -j "$jobs" --target "${sanitized[@]}"
for t in "${sanitized[@]}"; do
  ASAN_OPTIONS=detect_leaks=0 "build-asan/tests/$t" --gtest_brief=1
done

scripts/install.sh build-release -DCMAKE_BUILD_TYPE=Release
ctest --test-dir build-release --output-on-failure -j "$jobs"

scripts/install.sh build-clang -DCMAKE_CXX_COMPILER=clang++
ctest --test-dir build-clang --output-on-failure -j "$jobs"

scripts/install_check.sh
