// Prints the holiday marks that both pages show for every day of a range of years,
// drawn by the program's own core, headless, from the holiday data file of a folder.
//
//   tezuca_holiday_marks FOLDER FIRST_YEAR LAST_YEAR
//
// One line per mark, tab-separated: the page ("month" or "day"), the date as
// YYYY-MM-DD, "holy" when the day is in the holiday colour and "plain" when it carries a
// name without it, and the tooltip or holiday label. A month-page cell without a day
// that is marked all the same names its place as YYYY-MM-cellN.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "app/startup.h"
#include "display/redraw.h"
#include "support/fake_host.h"
#include "platform/dates.h"
#include "platform/failure.h"

namespace {

void Print(const char* page, const std::string& where, bool holy, const tz::Text& name) {
  std::printf("%s\t%s\t%s\t%s\n", page, where.c_str(), holy ? "holy" : "plain",
              tz::ToUtf8(name).c_str());
}

std::string DateText(int year, int month, int day) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

void PrintMonthPage(const tz::App& app, int year, int month) {
  const tz::Frm_Ca& frm = app.frm;
  for (int i = 0; i < 42; ++i) {
    const tz::Label& cell = frm.Lbl_Day[i];
    bool holy = cell.ForeColor() == frm.ColHoly;
    if (!holy && cell.ToolTip().empty()) continue;
    std::string where = cell.Caption().empty()
                            ? DateText(year, month, 1).substr(0, 7) + "-cell" + std::to_string(i)
                            : DateText(year, month, std::stoi(tz::ToUtf8(cell.Caption())));
    Print("month", where, holy, cell.ToolTip());
  }
}

void PrintDayPage(const tz::App& app, int year, int month, int day) {
  const tz::Frm_Ca& frm = app.frm;
  bool holy = frm.Lbl_Date.ForeColor() == frm.ColHoly;
  if (holy || !frm.Lbl_Holy.Caption().empty())
    Print("day", DateText(year, month, day), holy, frm.Lbl_Holy.Caption());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FOLDER FIRST_YEAR LAST_YEAR\n", argv[0]);
    return 2;
  }
  int first = std::atoi(argv[2]);
  int last = std::atoi(argv[3]);
  if (first < tz::kFirstYear || last > tz::kLastYear || first > last) {
    std::fprintf(stderr, "%s: years must lie within %d..%d\n", argv[0], tz::kFirstYear,
                 tz::kLastYear);
    return 2;
  }
  tz::testing::FakeHost host;
  host.folder = argv[1];
  tz::App app(host);
  try {
    if (!tz::Main(app)) return 1;
    for (int year = first; year <= last; ++year) {
      app.frm.Txt_Year.SetText(tz::DecimalText(year));
      for (int month = 1; month <= 12; ++month) {
        app.vs.DispMode = 0;
        app.vs.SelMonth = static_cast<int16_t>(month);
        tz::Month_Refresh(app.display);
        PrintMonthPage(app, year, month);
        app.vs.DispMode = 1;
        for (int day = 1; day <= app.vs.MonthDays; ++day) {
          app.vs.SelDay = static_cast<int16_t>(day);
          tz::Disp_Redraw(app.display);
          PrintDayPage(app, year, month, day);
        }
      }
    }
  } catch (const tz::Failure& failure) {
    std::fprintf(stderr, "%s: a page failed: %s\n", argv[0], failure.what());
    return 1;
  }
  for (const tz::Text& warning : host.warnings)
    std::fprintf(stderr, "%s: warning: %s\n", argv[0], tz::ToUtf8(warning).c_str());
  return host.warnings.empty() ? 0 : 1;
}
