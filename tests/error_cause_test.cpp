#include "platform/error_cause.h"

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

namespace tz {
namespace {

bool HasLatinLetter(const Text& text) {
  for (char16_t c : text)
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
  return false;
}

// A warning box reads in Japanese in every locale: no cause falls back to the
// system's words, which would be English in the C locale.
TEST(ErrorCause, EveryErrnoReadsInJapanese) {
  for (int error = 0; error <= 140; ++error) {
    Text cause = ErrorCause(error);
    SCOPED_TRACE("errno " + std::to_string(error) + ": " + ToUtf8(cause));
    EXPECT_FALSE(cause.empty());
    EXPECT_FALSE(HasLatinLetter(cause));
    EXPECT_NE(cause.back(), u'。');
  }
}

// A cause without words of its own at least names the system's number, so that two
// such failures can be told apart.
TEST(ErrorCause, UnnamedErrorsGiveTheirNumber) {
  EXPECT_EQ(ErrorCause(EHOSTUNREACH), u"システムのエラーです（番号 " + DecimalText(EHOSTUNREACH) + u"）");
  EXPECT_NE(ErrorCause(EACCES), ErrorCause(EISDIR));
}

}  // namespace
}  // namespace tz
