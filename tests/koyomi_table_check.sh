#!/usr/bin/env bash
# The shipped table is what tools/koyomi_table.py writes from libnova: the events of
# a few years, made afresh, must be the table's lines of those years, to the second.
#
#   tests/koyomi_table_check.sh SOURCE_DIR
set -euo pipefail
src="$1"
for years in "1873 1873" "1964 1964" "2033 2034" "2100 2100"; do
  read -r first last <<<"$years"
  fresh="$(python3 "$src/tools/koyomi_table.py" "$first" "$last" | grep -v '^;')"
  shipped="$(grep -E "^(N|S [0-9]{3}) ($(seq -s '|' "$first" "$last"))-" "$src/data/TezuCaKoyomi.txt")"
  if [[ "$fresh" != "$shipped" ]]; then
    echo "koyomi table: $first-$last differs from what libnova gives:" >&2
    diff <(echo "$shipped") <(echo "$fresh") >&2 || true
    exit 1
  fi
done
echo "koyomi table: matches libnova"
