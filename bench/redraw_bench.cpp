// Costs of what a user waits for: one page redraw, one day step, loading the holidays.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/startup.h"
#include "display/day_page.h"
#include "display/koyomi_marks.h"
#include "display/redraw.h"
#include "holiday/days_off.h"
#include "holiday/holiday.h"
#include "holiday/official_list.h"
#include "koyomi/era.h"
#include "koyomi/koyomi_book.h"
#include "profile/cp932.h"
#include "support/fake_host.h"

namespace {

using tz::testing::FakeHost;

// Thirty records of every form, as a full data file would hold them.
const char* const kRecords[30] = {"元日_1_1",
                                  "成人の日_1_月2",
                                  "建国記念の日_2_11",
                                  "天皇誕生日_2_23",
                                  "春分の日_3_S",
                                  "昭和の日_4_29",
                                  "憲法記念日_5_3",
                                  "みどりの日_5_4",
                                  "こどもの日_5_5",
                                  "海の日_7_月3",
                                  "山の日_8_11",
                                  "敬老の日_9_月3",
                                  "秋分の日_9_S",
                                  "スポーツの日_10_月2",
                                  "文化の日_11_3",
                                  "勤労感謝の日_11_23",
                                  "記念日_5_10",
                                  "母の日_5_日2",
                                  "植樹の日_5_S",
                                  "五月祭_5_土3",
                                  "A_5_20",
                                  "B_5_月4",
                                  "C_5_31",
                                  "D_5_金5",
                                  "E_5_17",
                                  "F_5_水1",
                                  "G_5_24",
                                  "H_5_火2",
                                  "I_5_26",
                                  "J_5_木3"};

std::string WriteDataFile() {
  std::string folder = (std::filesystem::temp_directory_path() / "tezuca-bench").string();
  std::filesystem::create_directories(folder);
  std::string path = folder + "/TezuCaData.ini";
  std::ofstream out(path, std::ios::binary);
  out << "[HolyDay]\r\n";
  for (int k = 0; k < 30; ++k) {
    out << "Date-" << (k < 10 ? "0" : "") << k << "="
        << tz::Cp932FromText(tz::FromUtf8(kRecords[k])) << "\r\n";
  }
  return folder;
}

struct Running {
  FakeHost host;
  tz::App app{host};
  explicit Running(int dispMode, bool law = false) {
    host.today = {2026, 5, 10};
    host.folder = "/nonexistent-tezuca-bench";
    tz::Main(app);
    for (const char* record : kRecords) app.holy.push_back(tz::FromUtf8(record));
    app.vs.DispMode = static_cast<int16_t>(dispMode);
    app.law.on = law;
  }
};

void BM_MonthPageRedraw(benchmark::State& state) {
  Running r(0);
  for (auto _ : state) tz::Disp_Redraw(r.app.display);
}
BENCHMARK(BM_MonthPageRedraw);

void BM_DayPageRedraw(benchmark::State& state) {
  Running r(1);
  for (auto _ : state) tz::Disp_Redraw(r.app.display);
}
BENCHMARK(BM_DayPageRedraw);

// With the holiday law on, a redraw looks the shown year's days off up; they are worked
// out at the first redraw of the year and kept.
void BM_MonthPageRedrawLaw(benchmark::State& state) {
  Running r(0, true);
  for (auto _ : state) tz::Disp_Redraw(r.app.display);
}
BENCHMARK(BM_MonthPageRedrawLaw);

void BM_DayPageRedrawLaw(benchmark::State& state) {
  Running r(1, true);
  for (auto _ : state) tz::Disp_Redraw(r.app.display);
}
BENCHMARK(BM_DayPageRedrawLaw);

// A year step with the law on: each year is one the days off are not yet kept for.
void BM_YearStepLaw(benchmark::State& state) {
  Running r(0, true);
  int year = 0;
  for (auto _ : state) {
    r.app.frm.Txt_Year.SetText(tz::DecimalText(2000 + year));
    year = (year + 1) % 10;
  }
}
BENCHMARK(BM_YearStepLaw);

// Working out one year's days off from thirty records read once, as the first redraw of
// a year does.
void BM_DaysOffOfAYear(benchmark::State& state) {
  tz::HolyList records;
  for (const char* record : kRecords) records.push_back(tz::FromUtf8(record));
  for (auto _ : state) benchmark::DoNotOptimize(tz::ComputeDaysOff(records.Records(), 2026));
}
BENCHMARK(BM_DaysOffOfAYear)->Unit(benchmark::kMicrosecond);

void BM_DayStep(benchmark::State& state) {
  Running r(1);
  tz::Disp_Redraw(r.app.display);
  int button = 1;
  for (auto _ : state) {
    // Back and forth inside the month, so every step is the same kind of step.
    r.app.frm.Lbl_Date.UserMouseUp(button);
    button = 3 - button;
  }
}
BENCHMARK(BM_DayStep);

void BM_HolyLoad(benchmark::State& state) {
  std::string folder = WriteDataFile();
  FakeHost host;
  tz::ProfileContext ctx{folder + "/TezuCa.ini", host};
  if (tz::Holy_Load(ctx, folder + "/TezuCaData.ini").size() != 30)
    state.SkipWithError("data file not read");
  for (auto _ : state) benchmark::DoNotOptimize(tz::Holy_Load(ctx, folder + "/TezuCaData.ini"));
}
BENCHMARK(BM_HolyLoad)->Unit(benchmark::kMicrosecond);

// A list of 1,100 lines as the Cabinet Office publishes it: the list of 1955 to 2026,
// and fifty days more.
std::string WriteOfficialList() {
  std::ifstream in(std::string(TEZUCA_SOURCE_DIR) + "/tests/fixtures/official/syukujitsu.csv",
                   std::ios::binary);
  std::string file(std::istreambuf_iterator<char>(in), {});
  for (int day = 1; day <= 50; ++day)
    file += "2027/" + std::to_string(1 + (day - 1) / 28) + "/" +
            std::to_string(1 + (day - 1) % 28) + tz::Cp932FromText(u",休日") + "\r\n";
  std::string path = WriteDataFile() + "/syukujitsu.csv";
  std::ofstream(path, std::ios::binary) << file;
  return path;
}

// What the list adds to the start: reading and checking the whole file.
void BM_OfficialListLoad(benchmark::State& state) {
  std::string path = WriteOfficialList();
  FakeHost host;
  tz::ProfileContext ctx{"/nonexistent-tezuca-bench/TezuCa.ini", host};
  std::optional<tz::OfficialList> list = tz::LoadOfficialList(ctx, path);
  if (!list || list->Days().size() != 1100) state.SkipWithError("list not read");
  for (auto _ : state) benchmark::DoNotOptimize(tz::LoadOfficialList(ctx, path));
}
BENCHMARK(BM_OfficialListLoad)->Unit(benchmark::kMicrosecond);

// A year step through years of the official list: each year is one the days off are not
// yet kept for, worked out from the list.
void BM_YearStepOfficialList(benchmark::State& state) {
  Running r(0, true);
  FakeHost host;
  r.app.law.official = tz::LoadOfficialList(tz::ProfileContext{"", host}, WriteOfficialList());
  if (!r.app.law.Listed(2000)) state.SkipWithError("list not read");
  int year = 0;
  for (auto _ : state) {
    r.app.frm.Txt_Year.SetText(tz::DecimalText(2000 + year));
    year = (year + 1) % 10;
  }
}
BENCHMARK(BM_YearStepOfficialList);

// The printed calendar with every item on, its table and eras read before: a month
// step, a day step, and the table's first read, which the first page with an item on
// waits for.
struct Printed : Running {
  explicit Printed(int dispMode) : Running(dispMode) {
    app.koyomi.tablePath = std::string(TEZUCA_SOURCE_DIR) + "/data/TezuCaKoyomi.txt";
    std::string data = std::string(TEZUCA_SOURCE_DIR) + "/data/TezuCaData.ini";
    app.koyomi.loadEras = [this, data] { return tz::LoadEras(app.Profiles(), data); };
    tz::SetKoyomiItems(app.display, tz::KoyomiItems{true, true, true, true});
  }
};

void BM_MonthStepKoyomi(benchmark::State& state) {
  Printed r(0);
  if (!r.app.koyomi.Calendar() || r.app.koyomi.EraList().empty())
    state.SkipWithError("table or eras not read");
  int delta = 1;
  for (auto _ : state) {
    r.app.frm.Vsc_Month.UserStep(delta);
    delta = -delta;
  }
}
BENCHMARK(BM_MonthStepKoyomi)->Unit(benchmark::kMicrosecond);

void BM_DayStepKoyomi(benchmark::State& state) {
  Printed r(1);
  if (!r.app.koyomi.Calendar()) state.SkipWithError("table not read");
  int button = 1;
  for (auto _ : state) {
    r.app.frm.Lbl_Date.UserMouseUp(button);
    button = 3 - button;
  }
}
BENCHMARK(BM_DayStepKoyomi)->Unit(benchmark::kMicrosecond);

void BM_KoyomiTableRead(benchmark::State& state) {
  const std::string path = std::string(TEZUCA_SOURCE_DIR) + "/data/TezuCaKoyomi.txt";
  for (auto _ : state) {
    tz::KoyomiBook book;
    book.tablePath = path;
    if (!book.Calendar()) state.SkipWithError("table not read");
  }
}
BENCHMARK(BM_KoyomiTableRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
