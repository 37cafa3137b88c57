// The running program: the paths of its two files, the host services that start-up
// was given, and the parts of the display. Its controls' events are bound to their
// procedures when it is made, by the input map (app/input_map.h).
#pragma once

#include <string>

#include "display/display_context.h"
#include "holiday/holy_list.h"
#include "koyomi/koyomi_book.h"
#include "platform/host.h"
#include "profile/ini.h"
#include "window/frm_ca.h"
#include "window/view_state.h"

namespace tz {

struct App {
  explicit App(Host& host);

  Host& host;
  std::string IniPath;
  std::string DataPath;
  // Made by the first write of a setting; "" when the settings lie beside the program.
  std::string IniFolder;
  ViewState vs;
  HolyList holy;
  HolidayLaw law;
  Frm_Ca frm;
  KoyomiBook koyomi;
  // The parts above as the display procedures see them.
  const DisplayContext display{frm, vs, holy, law, host, koyomi};

  // The files whose read failed in this run: each warns once. Reads change it, also
  // through a const program.
  mutable FailedReads failedReads;
  // The one reading of each file while the program starts; null after.
  ProfileReadings* readings = nullptr;
  // The files a save could not give their values in this run, told at the close.
  mutable FailedSaves failedSaves;

  // Access to the two profile files; "" stands for IniPath.
  ProfileContext Profiles() const {
    return ProfileContext{IniPath, host, IniFolder, &failedReads, readings, &failedSaves};
  }

  App(const App&) = delete;
  App& operator=(const App&) = delete;
};

}  // namespace tz
