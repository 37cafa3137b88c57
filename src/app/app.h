// The program's one shared state: the paths of its two files, what is shown, the
// holiday table, and the window, with the host services that start-up was given.
#pragma once

#include <string>

#include "app/frm_ca.h"
#include "display/view_state.h"
#include "holiday/holy_list.h"
#include "platform/host.h"
#include "profile/ini.h"

namespace tz {

inline constexpr std::string_view kAppTitle = "TezuCa";
inline constexpr std::u16string_view kProductName = u"てずカレンダー";
inline constexpr int kVersionMajor = 0;
inline constexpr int kVersionMinor = 12;

struct App {
  explicit App(Host& host);

  Host& host;
  std::string IniPath;
  std::string DataPath;
  ViewState vs;
  HolyList holy;
  Frm_Ca frm;

  // Access to the two profile files; "" stands for IniPath.
  ProfileContext Profiles() const { return ProfileContext{IniPath, host}; }

  App(const App&) = delete;
  App& operator=(const App&) = delete;
};

}  // namespace tz
