#include "platform/numbers.h"

#include <locale.h>
#include <stdlib.h>

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/failure.h"

namespace tz {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Length of the decimal number (sign, digits, fraction) at the start of `s`, 0 if none.
size_t DecimalLength(std::u16string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == u'.') {
    size_t j = i + 1;
    size_t fraction = 0;
    while (j < s.size() && IsDigit(s[j])) ++j, ++fraction;
    if (digits + fraction > 0) {
      i = j;
      digits += fraction;
    }
  }
  return digits > 0 ? i : 0;
}

// Length of the exponent ("e", optional sign, digits) at the start of `s`, 0 if none.
size_t ExponentLength(std::u16string_view s) {
  if (s.empty() || (s[0] != u'e' && s[0] != u'E')) return 0;
  size_t i = 1;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
  size_t start = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i > start ? i : 0;
}

// The C library reads numbers by the process's locale, which the toolkit takes from
// the environment: under de_DE.UTF-8 "0.5" would read as 0. The C locale, named
// explicitly, keeps the point a point whatever the process's locale is.
double Parse(std::u16string_view ascii) {
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t{});
  std::string narrow(ascii.begin(), ascii.end());
  return ::strtod_l(narrow.c_str(), nullptr, c);
}

}  // namespace

double LeadingNumber(std::u16string_view text) {
  size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  std::u16string_view rest = text.substr(start);
  size_t len = DecimalLength(rest);
  return len == 0 ? 0.0 : Parse(rest.substr(0, len));
}

std::optional<double> TryStrictNumber(std::u16string_view text) {
  size_t start = 0;
  size_t end = text.size();
  while (start < end && IsBlank(text[start])) ++start;
  while (end > start && IsBlank(text[end - 1])) --end;
  std::u16string_view body = text.substr(start, end - start);
  size_t len = DecimalLength(body);
  if (len == 0) return std::nullopt;
  len += ExponentLength(body.substr(len));
  if (len != body.size()) return std::nullopt;
  double value = Parse(body);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

double StrictNumber(std::u16string_view text) {
  std::optional<double> value = TryStrictNumber(text);
  if (!value) throw Failure("not a number");
  return *value;
}

bool IsNumber(std::u16string_view text) { return TryStrictNumber(text).has_value(); }

double RoundHalfEven(double value) {
  // The default floating-point environment rounds to nearest, ties to even.
  return std::nearbyint(value);
}

int16_t ToInt16(double value) {
  double rounded = RoundHalfEven(value);
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) throw Failure("overflow");
  return static_cast<int16_t>(rounded);
}

std::optional<int> DigitsValue(std::u16string_view text, int limit) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
    if (value > limit) return std::nullopt;
  }
  return value;
}

}  // namespace tz
