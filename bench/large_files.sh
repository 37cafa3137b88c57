#!/usr/bin/env bash
# Writes a holiday file and a settings file of about SIZE_MB megabytes each into
# OUT_DIR, for start-ups with large files (bench/instructions.sh --data and
# --settings): the delivered holidays and four settings after sections of other
# lines that the program reads past. This is a measurement aid, not a test.
#
#   bench/large_files.sh OUT_DIR SIZE_MB
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
(($# == 2)) || { sed -n '2,/^set/{/^set/d;s/^# \{0,1\}//;p}' "${BASH_SOURCE[0]}" >&2; exit 2; }
out="$1" size_mb="$2"
[[ "$size_mb" =~ ^[0-9]+$ ]] || { echo "large_files.sh: SIZE_MB must be a number" >&2; exit 2; }
mkdir -p "$out"

# FILE: about SIZE_MB of sections of 100 keys, each line CR LF ended as the files' are.
filler() {
  awk -v bytes=$((size_mb * 1000000)) 'BEGIN {
    for (n = 0; written < bytes; n++) {
      line = (n % 100 == 0) ? sprintf("[Other%06d]", n / 100) : sprintf("Key%06d=value of line %d", n, n)
      printf "%s\r\n", line
      written += length(line) + 2
    } }'
}
{ filler; cat "$root/data/TezuCaData.ini"; } >"$out/TezuCaData.ini"
{ filler; printf '[Window]\r\nTop=1500\r\nLeft=3000\r\n[Disp]\r\nType=0\r\n[Kanji]\r\nMonth=OFF\r\n'; } >"$out/TezuCa.ini"
ls -l "$out/TezuCaData.ini" "$out/TezuCa.ini"
