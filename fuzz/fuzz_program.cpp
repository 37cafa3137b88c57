// Fuzzes the whole program, headless: a random today, a random holiday data file
// and settings file in the program's folder, then a random sequence of user actions.
//
// Input layout:
//   bytes 0-1  today's year, 100 + (value % 9900), little-endian
//   byte 2     today's month, 1 + (value % 12); byte 3 today's day, 1 + (value % length)
//   byte 4     flags: bit 0 no data file, bit 1 no settings file, bit 2 a screen
//              smaller than the window
//   then       data file length (2 bytes, little-endian) and its bytes, then the
//              settings file length and its bytes
//   rest       the actions, one opcode byte each, some with operand bytes (Act below)
//
// Checked before the first action and after every one:
// - No tz::Failure (nor any other exception) comes out of a user action or a start.
// - Vsc_Month is 1, SelMonth is 1..12, MonthDays 28..31, SelDay 1..MonthDays,
//   DispMode and KanjiMode 0 or 1, and exactly one frame is visible: the one that
//   DispMode names.
// - When the action moved the year bar, the year box holds the bar's year.
// - No read of the two regular files shows a warning; no file stays open.
// - A close followed by a new start restores what the close saved: the window's
//   edges (pulled inside the screen, also those beyond 16 bits),
//   DispMode and KanjiMode; and the new start shows today.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/app.h"
#include "app/startup.h"
#include "display/redraw.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "support/fake_host.h"
#include "temp_base.h"

namespace {

using tz::App;
using tz::Text;

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Done() const { return pos_ >= size_; }
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint16_t Word() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }
  std::string_view Bytes(size_t want) {
    size_t n = std::min(want, size_ - std::min(pos_, size_));
    std::string_view s(reinterpret_cast<const char*>(data_) + pos_, n);
    pos_ += n;
    return s;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

std::string lastAction = "start";

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz_program: %s (after %s)\n", what.c_str(), lastAction.c_str());
  std::abort();
}

struct Folder {
  std::string path;
  int freeFd = -1;  // the lowest free descriptor at the start
};

const Folder& ProgramFolder() {
  static const Folder folder = [] {
    std::string pattern = TempBase() + "/tezuca-fuzz-program-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot make the program folder");
    static std::string remove = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(remove, ignored);
    });
    int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(fd);
    return Folder{pattern, fd};
  }();
  return folder;
}

void PutFile(const std::string& path, bool present, std::string_view bytes) {
  ::unlink(path.c_str());
  if (!present) return;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot write " + path);
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n <= 0) Fail("cannot write " + path);
    bytes.remove_prefix(n);
  }
  ::close(fd);
}

// Characters a user might type or paste into the year box.
Text Character(uint8_t b) {
  static const char16_t* const kChars[] = {
      u"0",  u"1",  u"2", u"3", u"4",          u"5",      u"6",     u"7", u"8",
      u"9",  u"-",  u".", u"+", u" ",          u"e",      u"E",     u"a", u"\t",
      u"０", u"年", u"_", u",", u"\U0001F600", u"\xD800", u"\xDC00"};
  constexpr size_t kCount = sizeof kChars / sizeof kChars[0];
  // Digits most of the time, so that years get typed.
  if (b < 160) return Text(1, static_cast<char16_t>(u'0' + b % 10));
  if (b < 160 + kCount) return kChars[b - 160];
  return Text(1, static_cast<char16_t>(0x20 + (b * 131) % 0x7FE0));
}

void Type(tz::TextBox& box, const Text& typed) { box.UserEdit({box.Caret(), 0, typed}); }

void CheckRest(const App& a) {
  const tz::Frm_Ca& f = a.frm;
  const tz::ViewState& vs = a.vs;
  if (f.Vsc_Month.Value() != 1) Fail("Vsc_Month is not at 1");
  if (vs.SelMonth < 1 || vs.SelMonth > 12) Fail("SelMonth " + std::to_string(vs.SelMonth));
  if (vs.MonthDays < 28 || vs.MonthDays > 31) Fail("MonthDays " + std::to_string(vs.MonthDays));
  if (vs.SelDay < 1 || vs.SelDay > vs.MonthDays)
    Fail("SelDay " + std::to_string(vs.SelDay) + " of " + std::to_string(vs.MonthDays));
  if ((vs.DispMode != 0 && vs.DispMode != 1) || (vs.KanjiMode != 0 && vs.KanjiMode != 1))
    Fail("a mode is neither 0 nor 1");
  if (f.Fra_01.Visible() == f.Fra_02.Visible()) Fail("not exactly one frame visible");
  if (f.Fra_02.Visible() != (vs.DispMode == 1)) Fail("the visible frame is not DispMode's");
}

void CheckHost(const tz::testing::FakeHost& host) {
  if (!host.warnings.empty()) Fail("a read of a regular file showed a warning");
  int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ::close(fd);
  // libFuzzer itself may hold a file now and then; a descriptor left open at every
  // read would soon push the lowest free one far up.
  if (fd > ProgramFolder().freeFd + 32) Fail("files are left open");
}

// Where the position restore puts an edge that the close saved, on one monitor at the
// desktop's top left.
int RestoredEdge(int saved, int screen, int window) {
  int edge = saved < 0 ? 0 : saved;
  if (screen - window < edge) edge = screen - window;
  return edge;
}

class Session {
 public:
  Session(tz::Date today, bool smallScreen) {
    host_.today = today;
    host_.folder = ProgramFolder().path;
    if (smallScreen) host_.monitors = {{0, 0, 3000, 2000}};
    Start();
  }

  App& app() { return *app_; }

  void Start() {
    app_ = std::make_unique<App>(host_);
    Guard([&] {
      if (!tz::Main(*app_)) Fail("Main refused to start");
    });
    const App& a = *app_;
    tz::Date t = host_.today;
    if (a.frm.Txt_Year.GetText() != tz::DecimalText(t.year) || a.frm.Vsc_Year.Value() != t.year ||
        a.vs.SelMonth != t.month || a.vs.SelDay != t.day ||
        a.vs.MonthDays != tz::MonthLength(t.year, t.month) ||
        a.frm.Txt_Month.GetText() != tz::MonthTitle(t.month, a.vs.KanjiMode))
      Fail("a start does not show today");
    Check(a.frm.Vsc_Year.Value());
  }

  void CloseAndStart() {
    int top = host_.top, left = host_.left;
    int16_t disp = app_->vs.DispMode, kanji = app_->vs.KanjiMode;
    Guard([&] { tz::Form_QueryUnload(*app_); });
    // Another window position, to see that the start really sets it.
    host_.top = host_.left = 12345;
    Start();
    if (app_->vs.DispMode != disp) Fail("DispMode not restored");
    if (app_->vs.KanjiMode != kanji) Fail("KanjiMode not restored");
    if (host_.top != RestoredEdge(top, host_.monitors[0].height, host_.outer.height))
      Fail("top edge " + std::to_string(top) + " restored as " + std::to_string(host_.top));
    if (host_.left != RestoredEdge(left, host_.monitors[0].width, host_.outer.width))
      Fail("left edge " + std::to_string(left) + " restored as " + std::to_string(host_.left));
  }

  void Act(Reader& in) {
    tz::Frm_Ca& f = app_->frm;
    tz::TextBox& box = f.Txt_Year;
    int barBefore = f.Vsc_Year.Value();
    uint8_t op = in.Byte();
    switch (op % 16) {
      case 0: Do("year+", [&] { f.Vsc_Year.UserStep(+1); }); break;
      case 1: Do("year-", [&] { f.Vsc_Year.UserStep(-1); }); break;
      case 2: Do("month+", [&] { f.Vsc_Month.UserStep(+1); }); break;
      case 3: Do("month-", [&] { f.Vsc_Month.UserStep(-1); }); break;
      case 4: {
        Text c = Character(in.Byte());
        Do("type " + tz::ToUtf8(c), [&] { Type(box, c); });
        break;
      }
      case 5:
        Do("backspace", [&] {
          if (box.Caret() > 0) box.UserEdit({box.Caret() - 1, 1, Text()});
        });
        break;
      case 6:
        Do("delete", [&] {
          if (box.Caret() < box.Length()) box.UserEdit({box.Caret(), 1, Text()});
        });
        break;
      case 7: {
        int position = in.Byte() % (box.Length() + 2);
        Do("caret " + std::to_string(position), [&] { box.UserSetCaret(position); });
        break;
      }
      case 8: {
        Text pasted;
        for (int n = in.Byte() % 8; n > 0; --n) pasted += Character(in.Byte());
        Do("paste " + tz::ToUtf8(pasted), [&] { Type(box, pasted); });
        break;
      }
      case 9: Do("Cmd_Disp", [&] { f.Cmd_Disp.UserClick(); }); break;
      case 10: Do("Cmd_Ca", [&] { f.Cmd_Ca.UserClick(); }); break;
      case 11: {
        static constexpr int kButtons[] = {1, 2, 4};
        int button = kButtons[in.Byte() % 3];
        // The day number is on the day page only.
        if (f.Fra_02.Visible())
          Do("mouse " + std::to_string(button), [&] { f.Lbl_Date.UserMouseUp(button); });
        break;
      }
      case 12: {
        // Now and then beyond 16 bits, as on a second monitor.
        int scale = op & 0x80 ? 3 : 1;
        int top = static_cast<int16_t>(in.Word()) * scale;
        int left = static_cast<int16_t>(in.Word()) * scale;
        lastAction = "move " + std::to_string(top) + "," + std::to_string(left);
        host_.top = top;
        host_.left = left;
        break;
      }
      case 13:
        lastAction = "close and start";
        CloseAndStart();
        return;
      case 14: {
        Text c = Character(in.Byte());
        Do("select all, type " + tz::ToUtf8(c), [&] { box.UserEdit({0, box.Length(), c}); });
        break;
      }
      case 15: Do("clear", [&] { box.UserEdit({0, box.Length(), Text()}); }); break;
    }
    Check(barBefore);
  }

 private:
  template <class F>
  static void Guard(F&& f) {
    try {
      f();
    } catch (const tz::Failure& e) {
      Fail(std::string("a failure escaped: ") + e.what());
    } catch (const std::exception& e) {
      Fail(std::string("an exception escaped: ") + e.what());
    } catch (...) {
      Fail("an unknown exception escaped");
    }
  }

  template <class F>
  void Do(std::string name, F&& f) {
    lastAction = std::move(name);
    Guard(std::forward<F>(f));
  }

  void Check(int barBefore) {
    const App& a = *app_;
    CheckRest(a);
    int bar = a.frm.Vsc_Year.Value();
    if (bar != barBefore && a.frm.Txt_Year.GetText() != tz::DecimalText(bar))
      Fail("the year bar moved to " + std::to_string(bar) + " but the box holds \"" +
           tz::ToUtf8(a.frm.Txt_Year.GetText()) + "\"");
    CheckHost(host_);
  }

  tz::testing::FakeHost host_;
  std::unique_ptr<App> app_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  int year = 100 + in.Word() % 9900;
  int month = 1 + in.Byte() % 12;
  int day = 1 + in.Byte() % tz::MonthLength(year, month);
  uint8_t flags = in.Byte();
  std::string_view holidays = in.Bytes(in.Word());
  std::string_view settings = in.Bytes(in.Word());

  const std::string& folder = ProgramFolder().path;
  PutFile(folder + "/TezuCaData.ini", !(flags & 1), holidays);
  PutFile(folder + "/TezuCa.ini", !(flags & 2), settings);

  lastAction = "start";
  Session session(tz::Date{year, month, day}, flags & 4);
  // A bound on the actions keeps one input fast whatever its length.
  for (int n = 0; n < 400 && !in.Done(); ++n) session.Act(in);
  return 0;
}
