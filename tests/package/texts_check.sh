#!/usr/bin/env bash
# Reads the texts a user reads about the program and checks them against what it
# does: the manual page and the README each tell every control's input (the
# clicks, the keys, the wheel), the two options and the second start; the manual
# page renders without a warning and answers as --help does; the AppStream
# caption of the month page names the days its picture marks, as the README's
# description of that picture does.
#
#   texts_check.sh SOURCE_DIR PROGRAM
set -euo pipefail
source_dir="$1"
program="$2"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

man_page="$source_dir/docs/tezuca.1"
readme="$source_dir/README.md"
metainfo="$source_dir/data/io.github.tezuca.TezuCa.metainfo.xml"

LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man_page" >"$work/man.txt" 2>"$work/man.err" ||
  fail "man could not render the page"
[[ ! -s "$work/man.err" ]] || fail "the manual page renders with warnings: $(cat "$work/man.err")"
# One line per sentence-ish run of text, so that a phrase broken over lines matches.
tr -s ' \n' ' ' <"$work/man.txt" | sed 's/‐ //g' >"$work/man.flat"
tr -s ' \n' ' ' <"$readme" >"$work/readme.flat"

for phrase in "left click" "right click" "wheel" "Page Up" "Page Down" "Home" "Tab" \
  "Enter or Space" "--help" "--version" "second start" "year arrows" "the month title" \
  "陰暦" "陽暦"; do
  grep -qiF -- "$phrase" "$work/man.flat" || fail "the manual page does not tell: $phrase"
  grep -qiF -- "$phrase" "$work/readme.flat" || fail "the README does not tell: $phrase"
done
# A left click steps forward, and an unreadable file shows a warning.
for wrong in "back or forward" "takes no options" "missing or unreadable file is no error"; do
  if grep -qiF -- "$wrong" "$work/man.flat" "$work/readme.flat"; then fail "a text still says: $wrong"; fi
done
grep -qF "left click on the day number shows the next day" "$work/man.flat" ||
  fail "the manual page does not say that a left click shows the next day"

"$program" --help >"$work/help.txt"
for option in --help --version; do
  grep -qF -- "$option" "$work/help.txt" || fail "--help does not list $option"
done

# "3, 4, 5 and 6 May": the days the month page's picture marks, as the README
# describes it and as the AppStream caption names them.
readme_days="$(grep -o 'The month page of May 2026, with [0-9, and]* May' "$readme" | head -n 1 |
  grep -o '[0-9][0-9, and]* May')"
caption_days="$(grep -o '<caption>The month page of May 2026, with the holidays of [0-9, and]* May' "$metainfo" |
  grep -o '[0-9][0-9, and]* May' | tail -n 1)"
[[ -n "$readme_days" && "$readme_days" == "$caption_days" ]] ||
  fail "the README's picture marks '$readme_days', the AppStream caption names '$caption_days'"
grep -qF "6日が振替休日" "$metainfo" || fail "the Japanese caption does not name the 6th"

echo "texts check passed"
