#!/usr/bin/env bash
# The layer check on a small tree with seven planted upward includes, each spelled another way (a plain
# path, a path relative to the file, a path through "..", a macro, a line continuation, a .hpp and a .inl
# file): it must fail and name each of those lines, and nothing else.
checker="$1"
compiler="$2"
fixture="$(dirname "$0")"
out="$(python3 "$checker" --compiler "$compiler" "$fixture")"
status=$?
echo "$out"
[ $status -eq 1 ] || { echo "expected exit status 1, got $status"; exit 1; }
expected="error: gameplay/Board.hpp:3: includes metagame/Shop.h
error: gameplay/Board.inl:2: includes app/scenes/MainScene.h
error: gameplay/Continued.h:4: includes metagame/Shop.h
error: gameplay/DotDot.cpp:2: includes metagame/Shop.h
error: gameplay/Macro.cpp:3: includes metagame/Shop.h
error: gameplay/Relative.h:3: includes metagame/Shop.h
error: gameplay/Upward.h:3: includes app/scenes/MainScene.h"
[ "$(grep '^error:' <<<"$out")" = "$expected" ] || { echo "expected exactly these errors:"; echo "$expected"; exit 1; }
