#include "app/startup.h"

#include <cstdio>

#include "app/app.h"
#include "app/product_names.h"
#include "app/file_locations.h"
#include "app/version.h"
#include "display/redraw.h"
#include "holiday/holiday.h"
#include "holiday/official_list.h"
#include "koyomi/era.h"
#include "koyomi/koyomi_text.h"
#include "platform/controls.h"
#include "profile/preferences.h"

namespace tz {
namespace {

// Each file read once for the whole start: the settings that Main and Form_Load take,
// and the holiday records with the law's switch, each from one reading of its file.
class StartReadings {
 public:
  explicit StartReadings(App& app) : app_(app) { app_.readings = &readings_; }
  ~StartReadings() { app_.readings = nullptr; }
  StartReadings(const StartReadings&) = delete;
  StartReadings& operator=(const StartReadings&) = delete;

 private:
  App& app_;
  ProfileReadings readings_;
};

}  // namespace

bool Main(App& app) {
  if (app.host.AnotherInstanceRunning()) return false;
  StartReadings once(app);
  FileLocations files = LocateFiles(app.host.ProgramFolder(), app.host);
  // The start reads an earlier install's settings where the config folder has none
  // yet; the close compares with the config folder's file and so writes them there.
  app.IniPath = files.EarlierIniPath.empty() ? files.IniPath : files.EarlierIniPath;
  app.DataPath = files.DataPath;
  app.IniFolder = files.IniFolder;
  app.koyomi.tablePath = files.KoyomiPath;
  app.koyomi.loadEras = [&app] { return LoadEras(app.Profiles(), app.DataPath); };
  app.koyomi.items = LoadKoyomiItems(app.Profiles());
  // With 和暦 on, the eras come from the one reading of the data file.
  if (app.koyomi.items.era) app.koyomi.EraList();
  PageModes modes = Pref_Load(app.Profiles());
  app.vs.DispMode = modes.DispMode;
  app.vs.KanjiMode = modes.KanjiMode;
  bool lawOn = HolidayLawOn(app.Profiles(), app.DataPath);
  app.holy = Holy_Load(app.Profiles(), app.DataPath, lawOn);
  // Without records the switch has nothing to act on.
  app.law.on = !app.holy.empty() && lawOn;
  app.law.official = LoadOfficialList(app.Profiles(), files.OfficialListPath);
  RunEvent("Form", "Load", [&] { Form_Load(app); });
  app.IniPath = files.IniPath;
  return true;
}

Text CaptionVersion() {
  char minor[8];
  std::snprintf(minor, sizeof minor, "%02d", kVersionMinor);
  return u" Ver" + DecimalText(kVersionMajor) + u"." + FromUtf8(minor);
}

void Form_Load(App& app) {
  Frm_Ca& frm = app.frm;
  frm.Caption = Text(kProductName) + CaptionVersion();
  frm.ColSun = {240, 0, 0};
  frm.ColSat = {0, 0, 240};
  frm.ColWeek = {0, 0, 0};
  frm.ColHoly = {200, 20, 150};
  frm.Lbl_Head[0].SetForeColor(frm.ColSun);
  frm.Lbl_Head[6].SetForeColor(frm.ColSat);
  RestoreWindowPosition(app.Profiles(), app.host);
  Date today = app.host.Today();
  app.vs.SelDay = static_cast<int16_t>(today.day);
  // Runs the year box's change chain while SelMonth is still 0: its redraw stops at the
  // first date and is ignored there; Month_Refresh below draws the page. The bar is
  // designed at 100, so in that year the text is written without a change of the bar.
  if (frm.Vsc_Year.Value() == today.year) Vsc_Year_Change(app.display);
  else frm.Vsc_Year.SetValue(today.year);
  app.vs.SelMonth = static_cast<int16_t>(today.month);
  Month_Refresh(app.display);
}

void Form_QueryUnload(App& app) {
  Pref_Save(app.Profiles(), {app.host.WindowTop(), app.host.WindowLeft()},
            {app.vs.DispMode, app.vs.KanjiMode});
  SaveKoyomiItems(app.Profiles(), app.koyomi.items);
  // The saves tell their callers nothing; what they could not keep is told here, once.
  Text unsaved = app.failedSaves.TakeWarning();
  if (!unsaved.empty()) app.host.ShowWarning(unsaved);
}

}  // namespace tz
