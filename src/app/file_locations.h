// Where a run's two profile files lie, and the official list of holidays. Beside the
// program, as long as the user may write there; in a system-wide install, where the
// user may not, the settings go to the user's own config folder, and a holiday file
// or an official list of the user's own found there is read instead of the program's.
#pragma once

#include <string>

#include "platform/folders.h"

namespace tz {

struct FileLocations {
  std::string IniPath;
  std::string DataPath;
  // The Cabinet Office's list, syukujitsu.csv, which may or may not be there.
  std::string OfficialListPath;
  // The folder of the settings file when it is not the program's folder: the first
  // write of a setting makes it. "" beside the program.
  std::string IniFolder;
  // The printed calendar's table, which is the program's and always beside it.
  std::string KoyomiPath;
  // Settings beside a program folder the user may not write, left there by an earlier
  // copy or an administrator, while the config folder holds none: the run starts from
  // them, and its first save writes the config folder's. "" otherwise.
  std::string EarlierIniPath = "";
};

// programFolder as the host reports it, with or without a closing "/".
FileLocations LocateFiles(const std::string& programFolder, const Folders& folders);

}  // namespace tz
