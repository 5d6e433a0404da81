#!/usr/bin/env bash
# Fails when an #include in src/ goes against the folder order written in
# docs/architecture.md, or when a folder of src/ is not in that order.
# Usage: check-include-order.sh [ROOT]   (ROOT holds docs/ and src/)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
order_line=$(awk '/^<!-- include-order -->/{getline; print; exit}' "$root/docs/architecture.md")
if [ -z "$order_line" ]; then
  echo "no folder order in $root/docs/architecture.md" >&2
  exit 1
fi
declare -A rank
i=0
for folder in $(echo "$order_line" | tr -d '<'); do
  rank[$folder]=$i
  i=$((i + 1))
done
status=0
for dir in "$root"/src/*/; do
  folder=$(basename "$dir")
  if [ -z "${rank[$folder]+set}" ]; then
    echo "src/$folder is not in the folder order" >&2
    status=1
    continue
  fi
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    target=$(echo "$rest" | sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]+"([a-z_]+)\/.*/\1/')
    if [ -z "${rank[$target]+set}" ]; then
      continue  # not a folder of src/ (a system or test header)
    fi
    if [ "${rank[$target]}" -gt "${rank[$folder]}" ]; then
      echo "${file#"$root"/}:$line: $folder includes $target, which comes after it" >&2
      status=1
    fi
  done < <(grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/' "$dir"*.h "$dir"*.cpp 2>/dev/null || true)
done
exit $status
