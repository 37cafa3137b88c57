// Fuzzes the two number readings, rounding, Str_Field and the equinox formula.
//
// Input: the first byte picks the encoding of the rest: even, UTF-8 (the readings
// only look at ASCII, so mutations of "12.5e3"-like seeds stay productive); odd,
// raw UTF-16LE code units (any unit, lone surrogates included).
//
// Checked for every text:
// - LeadingNumber gives the value of the longest leading decimal number after the
//   leading blanks, as a tiny grammar below finds it, and 0 when there is none.
// - TryStrictNumber accepts exactly the texts whose trimmed body is one such number
//   as a whole, or one followed by an exponent ("e", optional sign, digits); its
//   value is then the body's value. Excluded: a body whose value does not fit a
//   double (a few hundred digits, or a large exponent) fails as an overflow, so the
//   expected acceptance also asks for a finite value. IsNumber and StrictNumber
//   agree with TryStrictNumber; StrictNumber fails with tz::Failure only.
// - RoundHalfEven gives a whole number at most 0.5 away, the even one at a half;
//   ToInt16 gives it when it lies in -32768..32767 and fails otherwise.
// - Str_Field: the fields 1..m+1 of a text with m underscores hold no "_" and,
//   joined with "_", give the text back; every other field number gives "".
// - Holy_Equinox for a year and month taken from the text never fails, and for the
//   years 100..9999 gives the day of the exact decimal formula.
//
// The value a number should have comes from std::from_chars, not from the C library
// the readings use, and the target takes on the locale of its environment as the
// toolkit does: scripts/fuzz runs it under de_DE.UTF-8, whose decimal point is a
// comma, and the readings must still agree with the oracle.
#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "holiday/holiday.h"
#include "platform/failure.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

using tz::Text;

[[noreturn]] void Fail(const char* what, std::u16string_view text) {
  std::fprintf(stderr, "fuzz_numbers: %s for \"%s\"\n", what, tz::ToUtf8(text).c_str());
  std::abort();
}

bool Blank(char16_t c) { return c == u' ' || c == u'\t'; }
bool Digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The reference grammar: [+-]? digits* ("." digits*)? with at least one digit.
size_t NumberPrefix(std::u16string_view s) {
  size_t i = 0, digits = 0;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
  while (i < s.size() && Digit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == u'.') {
    ++i;
    while (i < s.size() && Digit(s[i])) ++i, ++digits;
  }
  // "5." and ".5" are numbers; a sign or a point without a digit is none.
  return digits == 0 ? 0 : i;
}

bool IsExponent(std::u16string_view s) {
  if (s.empty() || (s[0] != u'e' && s[0] != u'E')) return false;
  size_t i = 1;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (!Digit(s[i])) return false;
  return true;
}

// The value of an ASCII decimal text by std::from_chars, which knows no locale and
// shares nothing with the readings under test. Past the range of a double it gives
// what the C library gives: infinity for a number too large, zero for one too small,
// told apart by the place of its first non-zero digit.
double Value(std::u16string_view ascii) {
  std::string narrow(ascii.begin(), ascii.end());
  std::string_view s = narrow;
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  double value = 0;
  std::from_chars_result r = std::from_chars(s.data(), s.data() + s.size(), value);
  if (r.ec == std::errc()) return negative ? -value : value;
  if (r.ec != std::errc::result_out_of_range) Fail("the oracle cannot read a number", ascii);
  // The power of ten of the first non-zero digit: digits before the point count up,
  // zeros after it down, and the exponent adds on (clamped, it only needs its sign).
  long long place = 0;
  bool seenPoint = false, seenDigit = false;
  size_t i = 0;
  for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
    if (s[i] == '.') {
      seenPoint = true;
    } else if (s[i] != '0' || seenDigit) {
      seenDigit = true;
      if (!seenPoint) ++place;
    } else if (seenPoint) {
      --place;
    }
  }
  long long exponent = 0;
  if (i < s.size()) {
    size_t j = i + 1;
    bool down = j < s.size() && s[j] == '-';
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    for (; j < s.size(); ++j) exponent = std::min(exponent * 10 + (s[j] - '0'), 1LL << 40);
    if (down) exponent = -exponent;
  }
  double magnitude = place + exponent > 0 ? HUGE_VAL : 0.0;
  return negative ? -magnitude : magnitude;
}

void CheckReadings(std::u16string_view text) {
  size_t start = 0;
  while (start < text.size() && Blank(text[start])) ++start;
  std::u16string_view rest = text.substr(start);
  size_t lead = NumberPrefix(rest);
  double leading = tz::LeadingNumber(text);
  double expectLeading = lead == 0 ? 0.0 : Value(rest.substr(0, lead));
  if (!(leading == expectLeading)) Fail("LeadingNumber differs from the grammar", text);

  size_t end = text.size();
  while (end > start && Blank(text[end - 1])) --end;
  std::u16string_view body = text.substr(start, end - start);
  size_t bodyLead = NumberPrefix(body);
  bool wholeNumber = bodyLead > 0 && bodyLead == body.size();
  bool withExponent = bodyLead > 0 && IsExponent(body.substr(bodyLead));
  bool expectAccepted = (wholeNumber || withExponent) && std::isfinite(Value(body));

  std::optional<double> strict = tz::TryStrictNumber(text);
  if (strict.has_value() != expectAccepted)
    Fail(expectAccepted ? "strict conversion refused a number" : "strict conversion took no number",
         text);
  if (tz::IsNumber(text) != expectAccepted) Fail("IsNumber differs", text);
  bool threw = false;
  try {
    double v = tz::StrictNumber(text);
    if (!strict || !(v == *strict)) Fail("StrictNumber differs from TryStrictNumber", text);
  } catch (const tz::Failure&) {
    threw = true;
  }
  if (threw == expectAccepted) Fail("StrictNumber failure differs", text);
  if (strict) {
    if (!(*strict == Value(body))) Fail("strict value differs", text);
    // Exponents aside, both readings take the same number from the text.
    if (wholeNumber && !(*strict == leading)) Fail("strict and leading readings differ", text);
  }
}

void CheckRounding(double x, std::u16string_view text) {
  if (!std::isfinite(x)) return;
  double r = tz::RoundHalfEven(x);
  if (r != std::floor(r)) Fail("rounded value is not whole", text);
  double gap = std::fabs(r - x);
  if (gap > 0.5) Fail("rounded value too far", text);
  if (gap == 0.5 && std::fmod(r, 2.0) != 0.0) Fail("half not rounded to even", text);
  bool inRange = r >= -32768.0 && r <= 32767.0;
  try {
    int16_t v = tz::ToInt16(x);
    if (!inRange || v != r) Fail("ToInt16 gave a value", text);
  } catch (const tz::Failure&) {
    if (inRange) Fail("ToInt16 failed inside the range", text);
  }
}

void CheckFields(std::u16string_view text) {
  size_t bars = 0;
  for (char16_t c : text) bars += c == u'_';
  Text joined;
  // Str_Field takes a 16-bit field number; past 32767 fields nothing can be asked.
  size_t fields = bars + 1 > 32767 ? 32767 : bars + 1;
  for (size_t n = 1; n <= fields; ++n) {
    Text field = tz::Str_Field(text, static_cast<int16_t>(n));
    if (field.find(u'_') != Text::npos) Fail("a field holds an underscore", text);
    if (n > 1) joined += u'_';
    joined += field;
  }
  if (fields == bars + 1 && joined != text) Fail("fields joined differ from the text", text);
  for (int n : {0, -1, -32768, static_cast<int>(bars) + 2, 32767}) {
    if (n >= 1 && n <= static_cast<int>(bars) + 1) continue;
    if (n > 32767) continue;
    if (!tz::Str_Field(text, static_cast<int16_t>(n)).empty())
      Fail("a field beyond the text is not empty", text);
  }
}

// The formula in whole numbers: the sum inside the outer Int times 100000.
long long ExactEquinox(long long year, int month) {
  long long quarter = year >= 0 ? year / 4 : -((-year + 3) / 4);
  long long scaled = month == 3 ? year * 24242 - quarter * 100000 + 3584000
                                : year * 24204 - quarter * 100000 + 3901000;
  return scaled >= 0 ? scaled / 100000 : -((-scaled + 99999) / 100000);
}

void CheckEquinox(int16_t year, int16_t month, std::u16string_view text) {
  Text day;
  try {
    day = tz::Holy_Equinox(year, month);
  } catch (...) {
    Fail("Holy_Equinox failed", text);
  }
  if (year >= 100 && year <= 9999 && day != tz::DecimalText(ExactEquinox(year, month)))
    Fail("equinox day differs from the exact formula", text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_ALL, "");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Text text;
  if (data[0] & 1) {
    for (size_t i = 1; i + 1 < size; i += 2)
      text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  } else {
    text = tz::FromUtf8(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  }
  CheckReadings(text);
  CheckRounding(tz::LeadingNumber(text), text);
  if (std::optional<double> v = tz::TryStrictNumber(text)) CheckRounding(*v, text);
  CheckFields(text);
  int16_t year = static_cast<int16_t>(size >= 3 ? data[1] | (data[2] << 8) : 2000);
  CheckEquinox(year, static_cast<int16_t>(data[0] >> 1), text);
  CheckEquinox(static_cast<int16_t>(100 + static_cast<uint16_t>(year) % 9900),
               static_cast<int16_t>(data[0] & 2 ? 3 : 9), text);
  return 0;
}
