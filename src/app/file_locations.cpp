/*
 * Settles a run's paths by asking Folders what is writable, readable or present, without making or
 * changing anything itself. A writable program folder decides the matter alone; otherwise the
 * settings, holiday data and official list are each placed separately.
 */
#include "app/file_locations.h"

#include "app/product_names.h"
#include "holiday/official_list.h"

namespace tz {
namespace {

constexpr std::string_view kDataFile = "TezuCaData.ini";
constexpr std::string_view kKoyomiFile = "TezuCaKoyomi.txt";
// The program's folder inside the user's config folder.
constexpr std::string_view kConfigName = "tezuca";

std::string WithSlash(std::string folder) {
  // An empty folder becomes "/", and one that already ends in "/" keeps its single slash.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

FileLocations LocateFiles(const std::string& programFolder, const Folders& folders) {
  const std::string iniName = std::string(kAppTitle) + ".ini";
  const std::string program = WithSlash(programFolder);
  const std::string koyomi = program + std::string(kKoyomiFile);
  FileLocations beside{program + iniName, program + std::string(kDataFile),
                       program + std::string(kOfficialListFile), "", koyomi};
  // Tested first, so files in the config folder are not looked at when the program's folder is
  // writable.
  if (folders.Writable(programFolder)) return beside;
  std::string config = folders.UserConfigFolder();
  // A user without a home has nowhere better: the settings stay unsaved, as before.
  if (config.empty()) return beside;
  std::string own = WithSlash(config) + std::string(kConfigName);
  std::string ownData = own + "/" + std::string(kDataFile);
  std::string ownList = own + "/" + std::string(kOfficialListFile);
  std::string ownIni = own + "/" + iniName;
  // Once the config folder has its own settings file, the one beside the program is no longer
  // offered.
  bool earlier = !folders.Exists(ownIni) && folders.Readable(beside.IniPath);
  return {ownIni,
          folders.Exists(ownData) ? ownData : beside.DataPath,
          folders.Exists(ownList) ? ownList : beside.OfficialListPath,
          own,
          koyomi,
          earlier ? beside.IniPath : ""};
}

}  // namespace tz
