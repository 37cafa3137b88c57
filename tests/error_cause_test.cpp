/*
 * Checks the Japanese wording given for a failure, first from bare errno values through
 * ErrorCause, then from caught exceptions through FailureCause. The exception cases sit in a table
 * of factories that a parameterized test throws one by one, which lets unrelated exception types
 * share one test body.
 */
#include "platform/error_cause.h"
#include "support/print_case.h"

#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace tz {
namespace {

using testing::PrintTo;

// Looks for ASCII letters only; digits and full-width characters pass.
bool HasLatinLetter(const Text& text) {
  for (char16_t c : text)
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
  return false;
}

// A warning box reads in Japanese in every locale: no cause falls back to the
// system's words, which would be English in the C locale.
TEST(ErrorCause, EveryErrnoReadsInJapanese) {
  // The range starts at 0, which is no error, and runs past the highest errno Linux defines, so
  // numbers without a name are covered too.
  for (int error = 0; error <= 140; ++error) {
    Text cause = ErrorCause(error);
    SCOPED_TRACE("errno " + std::to_string(error) + ": " + ToUtf8(cause));
    EXPECT_FALSE(cause.empty());
    EXPECT_FALSE(HasLatinLetter(cause));
    // The wording must not end in a full stop.
    EXPECT_NE(cause.back(), u'。');
  }
}

// A cause without words of its own at least names the system's number, so that two
// such failures can be told apart.
TEST(ErrorCause, UnnamedErrorsGiveTheirNumber) {
  EXPECT_EQ(ErrorCause(EHOSTUNREACH),
            u"システムのエラーです（番号 " + DecimalText(EHOSTUNREACH) + u"）");
  EXPECT_NE(ErrorCause(EACCES), ErrorCause(EISDIR));
}

struct FailureCase {
  const char* name;
  std::function<std::exception_ptr()> failure;
  const char16_t* cause;
};

// Copies the exception into the closure. make_exception_ptr stores it as the static type E, so an
// argument passed as a base type would lose its derived part.
template <class E>
std::function<std::exception_ptr()> Thrown(E e) {
  return [e] { return std::make_exception_ptr(e); };
}

std::system_error Errno(int error) { return {error, std::generic_category(), "write"}; }
std::system_error NotAFile(mode_t mode) { return {NotAFileError(mode), "read"}; }

// A system_error counts as an errno only in the generic or system category: value 1 of the
// iostream category must not be read as errno 1. A length_error shares its wording with EFBIG.
const FailureCase kFailureCases[] = {
    {"Errno", Thrown(Errno(EFBIG)), u"ファイルが大きすぎます"},
    {"SystemCategory", Thrown(std::system_error(ENOSPC, std::system_category())),
     u"ディスクに空きがありません"},
    {"ValueTheEncodingCannotHold", Thrown(Errno(EILSEQ)), u"値をファイルの文字コードで表せません"},
    {"Fifo", Thrown(NotAFile(S_IFIFO)), u"ファイルではなくパイプ（FIFO）です"},
    {"CharacterDevice", Thrown(NotAFile(S_IFCHR)), u"ファイルではなく装置です"},
    {"BlockDevice", Thrown(NotAFile(S_IFBLK)), u"ファイルではなく装置です"},
    {"Socket", Thrown(NotAFile(S_IFSOCK)), u"ファイルではなくソケットです"},
    {"OutOfMemory", Thrown(std::bad_alloc()), u"メモリーが足りません"},
    {"TooLongForAString", Thrown(std::length_error("basic_string")), u"ファイルが大きすぎます"},
    {"AnyOtherFailure", Thrown(std::runtime_error("boom")), u"原因は分かりません"},
    {"AnotherCategory", Thrown(std::system_error(1, std::iostream_category())),
     u"原因は分かりません"},
};

class FailureCauseOf : public ::testing::TestWithParam<FailureCase> {};

// Catching by reference to the base class keeps the dynamic type, which FailureCause needs to tell
// bad_alloc from runtime_error behind the same parameter type.
TEST_P(FailureCauseOf, NamesItInJapanese) {
  try {
    std::rethrow_exception(GetParam().failure());
  } catch (const std::exception& e) {
    EXPECT_EQ(FailureCause(e), GetParam().cause);
  }
}

// The case names become part of the test names, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(ErrorCause, FailureCauseOf, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tz
