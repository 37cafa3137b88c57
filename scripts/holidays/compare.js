// Compares the marks that tezuca_holiday_marks printed for both pages with the
// published list of national holidays and days off, and reports, for each page, the
// days it missed, the days it marked beyond the list and the names that differ.
//
//   node compare.js MODULES_FOLDER MARKS_FILE FIRST_YEAR LAST_YEAR
//
// Exits 0 when both pages show every listed day, nothing else, and every name equal.
"use strict";

const fs = require("fs");
const path = require("path");

const [modules, marksFile, firstText, lastText] = process.argv.slice(2);
const first = Number(firstText);
const last = Number(lastText);
const holidayJp = require(path.join(modules, "@holiday-jp", "holiday_jp"));

// The list names days by its own conventions; the calendar shows the names the law
// gives. A substitute is listed as "<holiday> 振替休日" and a citizens' holiday as
// "休日"; the two days of the 2019 accession law are listed as "休日（祝日扱い）"; and
// 14 October 2019 carries the name that took effect only in 2020.
const lawNameOn = {
  "2019-05-01": "天皇の即位の日",
  "2019-10-22": "即位礼正殿の儀",
};
function lawName(date, name) {
  if (name === "休日") return "国民の休日";
  if (name.endsWith(" 振替休日")) return "振替休日";
  if (name === "休日（祝日扱い）" && lawNameOn[date]) return lawNameOn[date];
  if (name === "体育の日（スポーツの日）") return "体育の日";
  return name;
}

const official = new Map();
for (const [date, holiday] of Object.entries(holidayJp.holidays)) {
  const year = Number(date.slice(0, 4));
  if (year >= first && year <= last) official.set(date, lawName(date, holiday.name));
}

const pages = { month: new Map(), day: new Map() };
const unmarked = { month: [], day: [] };
for (const line of fs.readFileSync(marksFile, "utf8").split("\n")) {
  if (!line) continue;
  const [page, where, colour, name] = line.split("\t");
  if (!pages[page]) throw new Error(`unknown page in line: ${line}`);
  if (colour === "holy") pages[page].set(where, name);
  else unmarked[page].push(`${where} ${name}`);
}

let failed = false;
const shown = 10;
for (const page of ["month", "day"]) {
  const marks = pages[page];
  const missed = [...official.keys()].filter((date) => !marks.has(date));
  const extra = [...marks.keys()].filter((where) => !official.has(where));
  const mismatched = [...official.keys()].filter(
    (date) => marks.has(date) && marks.get(date) !== official.get(date));
  const equal = official.size - missed.length - mismatched.length;
  console.log(`${page} page, ${first}-${last}: ${official.size} listed days, ` +
              `${missed.length} missed, ${extra.length} extra, ${mismatched.length} names differ, ` +
              `${equal} equal, ${unmarked[page].length} names without the holiday colour`);
  for (const date of missed.slice(0, shown)) console.log(`  missed ${date} ${official.get(date)}`);
  for (const where of extra.slice(0, shown)) console.log(`  extra  ${where} ${marks.get(where)}`);
  for (const date of mismatched.slice(0, shown))
    console.log(`  name   ${date} shows ${marks.get(date)}, listed ${official.get(date)}`);
  for (const entry of unmarked[page].slice(0, shown)) console.log(`  uncoloured ${entry}`);
  if (missed.length || extra.length || mismatched.length || unmarked[page].length) failed = true;
}
process.exit(failed ? 1 : 0);
