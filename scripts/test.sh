#!/usr/bin/env bash
# Installs what is missing; builds with g++ and runs every test; builds with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test again; builds with ThreadSanitizer and runs the tests
# that start threads (HTTP, analytics, web clock, services server); builds in Release (-O3) and runs
# every test; builds with clang and runs every test; builds the fuzz targets with clang and runs each
# for a short bounded time (scripts/fuzz.sh); kills the headless game 20 times in its play
# (scripts/kill_test.py); then checks the installed game (scripts/install_check.sh).
# Each step says how long it took. Warnings stop the build only with KNOCKROLL_WERROR=ON (CI sets it).
# With KNOCKROLL_PRUNE_BUILDS=ON (CI sets it) each extra build folder is deleted once its step passes,
# so the disk holds at most two build trees at a time; a failed step keeps its folder to look into.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
werror="${KNOCKROLL_WERROR:-OFF}"
prune="${KNOCKROLL_PRUNE_BUILDS:-OFF}"
timings=()

step() {
  local name="$1" started=$SECONDS
  shift
  echo "== $name"
  "$@"
  timings+=("$(printf '%5d s  %s' $((SECONDS - started)) "$name")")
  echo "== $name: $((SECONDS - started)) s"
}

# Deletes a build folder whose step passed, when asked to (KNOCKROLL_PRUNE_BUILDS=ON).
prune_build() {
  if [ "$prune" = ON ]; then rm -rf "$1"; fi
}

# The tests that start threads: their files name a thread, an HTTP client or server, the analytics
# client or the web clock. Later clients' tests join by naming them too.
threaded_tests() {
  grep -rlE 'std::thread|std::async|HttpClient|HttpTransfer|httplib::Server|ServicesServer|knockroll-services|AnalyticsClient|EventCollector|FirebaseManager|WorldTimeApi' \
    tests --include='*.cpp' | grep -v '/support/' | sed -E 's#^tests/##; s#\.cpp$##; s#/#_#g' | sort
}

gcc_suite() {
  scripts/install.sh build
  ctest --test-dir build --output-on-failure -j "$jobs"
}

asan_suite() {
  cmake -S . -B build-asan -G Ninja -DKNOCKROLL_SANITIZE=ON -DKNOCKROLL_BUILD_BENCH=OFF \
    -DKNOCKROLL_WERROR="$werror" >/dev/null
  cmake --build build-asan -j "$jobs"
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
  prune_build build-asan
}

tsan_suite() {
  local targets pids=() failed=0
  mapfile -t targets < <(threaded_tests)
  cmake -S . -B build-tsan -G Ninja -DKNOCKROLL_SANITIZE_THREAD=ON -DKNOCKROLL_BUILD_BENCH=OFF \
    -DKNOCKROLL_WERROR="$werror" >/dev/null
  cmake --build build-tsan -j "$jobs" --target "${targets[@]}"
  # Each program whole, side by side; a report fails its program (halt_on_error) and is shown.
  for t in "${targets[@]}"; do
    (TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp" "build-tsan/tests/$t" --gtest_brief=1 \
       >"build-tsan/$t.log" 2>&1 || { cat "build-tsan/$t.log"; echo "ThreadSanitizer: $t failed" >&2; exit 1; }) &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  [ $failed -eq 0 ] || return 1
  prune_build build-tsan
}

release_suite() {
  scripts/install.sh build-release -DCMAKE_BUILD_TYPE=Release
  ctest --test-dir build-release --output-on-failure -j "$jobs"
  prune_build build-release
}

clang_suite() {
  scripts/install.sh build-clang -DCMAKE_CXX_COMPILER=clang++
  ctest --test-dir build-clang --output-on-failure -j "$jobs"
  prune_build build-clang
}

fuzz_suite() {
  scripts/fuzz.sh --seconds 20
  prune_build build-fuzz
}

step "g++: every test" gcc_suite
step "AddressSanitizer and UndefinedBehaviorSanitizer: every test" asan_suite
step "ThreadSanitizer: the tests that start threads" tsan_suite
step "Release: every test" release_suite
step "clang: every test" clang_suite
step "fuzz targets, 20 s each" fuzz_suite
step "kill test, 20 kills" scripts/kill_test.py --count 20 --game build/knockroll
step "installed game" scripts/install_check.sh

echo "== times"
printf '%s\n' "${timings[@]}"
