// The delivered holiday file as a user's tools convert it: iconv to UTF-8 alone (no
// byte-order mark, the step back to code page 932 forgotten) or to UTF-16 of either
// byte order gives the same holidays as the file itself.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace tz::testing {
namespace {

HolyList HolidaysOf(const std::string& dataFile) {
  FakeHost host;
  TempFolder folder;
  host.folder = folder.path();
  folder.Write("TezuCaData.ini", dataFile);
  App app(host);
  Main(app);
  EXPECT_TRUE(host.warnings.empty());
  return app.holy;
}

TEST(DataFileEncoding, ConvertedFileGivesTheSameHolidays) {
  const std::string source = std::string(TEZUCA_SOURCE_DIR) + "/data/TezuCaData.ini";
  TempFolder converted;
  // iconv writes UTF-16 little-endian with its mark; big-endian gets the mark FE FF
  // put in front.
  struct Conversion {
    const char* to;
    const char* mark;
  } conversions[] = {{"UTF-8", ""}, {"UTF-16", ""}, {"UTF-16BE", "\\376\\377"}};
  for (const Conversion& c : conversions) {
    const std::string command = std::string("{ printf '") + c.mark + "'; iconv -f CP932 -t " +
                                c.to + " '" + source + "'; } > '" + converted.File(c.to) + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  std::ifstream in(source, std::ios::binary);
  const HolyList original = HolidaysOf(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_FALSE(original.empty());
  EXPECT_EQ(original[0], u"元日_1_1");
  EXPECT_EQ(HolidaysOf(converted.Read("UTF-8")), original);
  EXPECT_EQ(HolidaysOf(converted.Read("UTF-16")), original);
  EXPECT_EQ(converted.Read("UTF-16BE").substr(0, 4), std::string("\xFE\xFF\0[", 4));
  EXPECT_EQ(HolidaysOf(converted.Read("UTF-16BE")), original);
}

}  // namespace
}  // namespace tz::testing
