/*
 * Maps the first argument to a request and builds the texts that answer it; the text functions
 * return strings and leave the printing to their caller.
 */
#include "app/command_line.h"

#include <cstdio>
#include <cstring>

#include "app/version.h"

namespace tz {

CommandLineRequest ReadCommandLine(int argc, const char* const* argv) {
  // With no argument, or a null one, strcmp below would have no string to read.
  if (argc < 2 || !argv[1]) return CommandLineRequest::Run;
  if (!std::strcmp(argv[1], "--help")) return CommandLineRequest::Help;
  if (!std::strcmp(argv[1], "--version")) return CommandLineRequest::Version;
  return CommandLineRequest::Run;
}

std::string HelpText() {
  return "使い方: tezuca [--help | --version]\n"
         "小さな卓上カレンダー（てずカレンダー）の窓を開きます。\n"
         "すでに開いているときは、その窓を前に出して終わります。\n"
         "\n"
         "  --help     この説明を表示して終わります\n"
         "  --version  版を表示して終わります\n"
         "\n"
         "操作と設定ファイルの説明: man tezuca\n";
}

std::string VersionText() {
  char version[64];
  // The minor number is padded to two digits: 0 and 5 give "0.05".
  std::snprintf(version, sizeof version, "TezuCa (てずカレンダー) %d.%02d\n", kVersionMajor,
                kVersionMinor);
  return version;
}

}  // namespace tz
