#!/usr/bin/env bash
# The layer order, bottom up. A file of a layer (or of that layer's tests) may include headers of its own
# layer and the layers below it; an include of a higher layer's header is an error naming file and line.
# Usage: scripts/check_layers.sh [ROOT]   (ROOT defaults to the source tree). Exit status 1 on an error.
set -uo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2
layers=(engine sdk foundation gamedata services gameplay metagame app)
status=0
for i in "${!layers[@]}"; do
  layer="${layers[$i]}"
  higher=("${layers[@]:$((i + 1))}")
  [ ${#higher[@]} -eq 0 ] && continue
  alternatives="$(IFS='|'; echo "${higher[*]}")"
  pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($alternatives)/"
  for dir in "$layer" "tests/$layer"; do
    [ -d "$dir" ] || continue
    while IFS= read -r hit; do
      echo "error: $hit"
      echo "  the $layer layer must not include a header of a higher layer"
      status=1
    done < <(grep -rnE --include='*.h' --include='*.cpp' "$pattern" "$dir")
  done
done
[ $status -eq 0 ] && echo "layer check: no upward include"
exit $status
