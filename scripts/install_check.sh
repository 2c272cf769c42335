#!/usr/bin/env bash
# Checks that the installed game runs with its source tree gone: copies the tree to a temporary folder,
# builds it there (Release, g++, no tests or benchmarks), installs it into a temporary prefix and deletes
# the copy and its build. Then the installed level tool checks the installed level list, and the installed
# game plays level 1 headless to its win from a fresh data folder and starts again to see that the saved
# progress moved to level 2. Exit status 1 on a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

work="$(mktemp -d "${TMPDIR:-/tmp}/knockroll-install-check.XXXXXX")"
trap 'rm -rf "$work"' EXIT
src="$work/src" build="$work/build" prefix="$work/prefix" state="$work/state"

fail() {
  echo "install check: $1" >&2
  shift
  for file in "$@"; do
    echo "--- $file" >&2
    cat "$file" >&2 || true
  done
  exit 1
}

# The source tree as it is, without build folders and version-control data.
mkdir "$src"
shopt -s dotglob nullglob
for entry in *; do
  case "$entry" in build* | out | .git) continue ;; esac
  cp -a "$entry" "$src/"
done
shopt -u dotglob nullglob

cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
  -DKNOCKROLL_BUILD_TESTS=OFF -DKNOCKROLL_BUILD_BENCH=OFF -DKNOCKROLL_WERROR="${KNOCKROLL_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j "$(nproc)"
cmake --install "$build" --prefix "$prefix" >/dev/null
rm -rf "$src" "$build"

for program in knockroll levelgen knockroll-services; do
  [ -x "$prefix/bin/$program" ] || fail "$prefix/bin/$program is not installed"
done
[ -f "$prefix/share/knockroll/Levels/levels.json" ] || fail "the data is not in $prefix/share/knockroll"
"$prefix/bin/levelgen" --check "$prefix/share/knockroll/Levels/levels.json" >"$work/levelgen.out" ||
  fail "the installed level tool refused the installed level list" "$work/levelgen.out"

# Level 1 is won by two swipes, up then left, once the loading screen has gone.
printf '700 swipe up\n800 swipe left\n' >"$work/win.txt"
env -u KNOCKROLL_ASSETS "$prefix/bin/knockroll" --headless --frames 1000 --input "$work/win.txt" \
  --data-dir "$state" --log "$work/win.log" >"$work/win.out" 2>&1 ||
  fail "the installed game failed" "$work/win.out"
grep -q "game_win_level_1 " "$work/win.log" || fail "level 1 was not won" "$work/win.log"

# The next start reads the saved progress and opens level 2.
env -u KNOCKROLL_ASSETS "$prefix/bin/knockroll" --headless --frames 400 --data-dir "$state" \
  --log "$work/next.log" >"$work/next.out" 2>&1 || fail "the installed game failed on its second start" "$work/next.out"
grep -q "game_start_stage_2_1 " "$work/next.log" || fail "the saved progress did not move to level 2" "$work/next.log"

echo "install check: the installed game runs without its source tree and saves its progress"
