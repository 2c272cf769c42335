#!/usr/bin/env bash
# The layer check on a small tree with one planted upward include: it must fail and name that line only.
checker="$1"
fixture="$(dirname "$0")"
out="$(bash "$checker" "$fixture")"
status=$?
echo "$out"
[ $status -eq 1 ] || { echo "expected exit status 1, got $status"; exit 1; }
[ "$(grep -c '^error:' <<<"$out")" -eq 1 ] || { echo "expected exactly one error"; exit 1; }
grep -q '^error: gameplay/Upward.h:3:' <<<"$out" || { echo "expected the error at gameplay/Upward.h:3"; exit 1; }
