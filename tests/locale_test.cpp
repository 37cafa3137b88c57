// Numbers do not follow the process's locale. The toolkit sets the locale from the
// environment, and under de_DE.UTF-8 the C library's decimal point is a comma: the
// readings and writings of numbers, and a start and close of the program, must give
// there what they give under C. CTest runs this with LOCPATH naming a folder where
// the comma locale was generated (tests/CMakeLists.txt).
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/startup.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "support/fake_host.h"
#include "support/temp_folder.h"

namespace tz::testing {
namespace {

struct Outcome {
  std::vector<double> leading;
  std::vector<std::optional<double>> strict;
  std::vector<Text> written;
  int dispMode = -1;
  int top = -1;
  int left = -1;
  Text holiday;
  std::string savedSettings;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "leading";
  for (double v : o.leading) *os << ' ' << v;
  *os << "; strict";
  for (const auto& v : o.strict) *os << ' ' << (v ? std::to_string(*v) : "none");
  *os << "; written";
  for (const Text& t : o.written) *os << ' ' << ToUtf8(t);
  *os << "; page " << o.dispMode << ", top " << o.top << ", left " << o.left << ", holiday "
      << ToUtf8(o.holiday) << ", saved " << ::testing::PrintToString(o.savedSettings);
}

Outcome Observe() {
  Outcome o;
  for (const char16_t* text : {u"0.5", u"1500.4", u" 3.5x", u"-.25", u"7,5"})
    o.leading.push_back(LeadingNumber(text));
  for (const char16_t* text : {u"0.6", u"2.5e2", u" -12.75 ", u"1,5"})
    o.strict.push_back(TryStrictNumber(text));
  for (double value : {2027.5, 0.1, -0.25, 1e20}) o.written.push_back(NumberText(value));

  // Type 0.6 rounds to the day page, the edges to 1500 and 250 twips, and the
  // ordinal 1.5 to the second Monday of May 2026: the 11th, today.
  TempFolder folder;
  folder.Write("TezuCa.ini", "[Disp]\r\nType=0.6\r\n[Window]\r\nTop=1500.4\r\nLeft=2.5e2\r\n");
  folder.Write("TezuCaData.ini", "[HolyDay]\r\nDate-00=試験の日_5_月1.5\r\n");
  FakeHost host;
  host.folder = folder.path();
  host.today = {2026, 5, 11};
  {
    App app(host);
    EXPECT_TRUE(Main(app));
    o.dispMode = app.vs.DispMode;
    o.top = host.top;
    o.left = host.left;
    o.holiday = app.frm.Lbl_Holy.Caption();
    Form_QueryUnload(app);
  }
  o.savedSettings = folder.Read("TezuCa.ini");
  EXPECT_TRUE(host.warnings.empty());
  return o;
}

TEST(CommaLocale, NumbersAndAStartAndCloseGiveWhatTheyGiveUnderC) {
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  const Outcome underC = Observe();
  const char* locpath = std::getenv("LOCPATH");
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
      << "no de_DE.UTF-8 locale; LOCPATH=" << (locpath ? locpath : "(unset)");
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  const Outcome underComma = Observe();
  std::setlocale(LC_ALL, "C");

  EXPECT_EQ(underComma, underC);
  const Outcome expected{
      {0.5, 1500.4, 3.5, -0.25, 7},
      {0.6, 250, -12.75, std::nullopt},
      {u"2027.5", u"0.1", u"-0.25", u"1e+20"},
      1,
      1500,
      250,
      u"試験の日",
      "[Disp]\r\nType=1\r\n[Window]\r\nTop=1500.4\r\nLeft=2.5e2\r\n",
  };
  EXPECT_EQ(underC, expected);
}

}  // namespace
}  // namespace tz::testing
