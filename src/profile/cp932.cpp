#include "profile/cp932.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

namespace tz {
namespace {

// "CP932", not "SHIFT_JIS": the two differ on characters such as 0x8160 (U+FF5E
// against U+301C) and 0x817C, and only CP932 gives what Windows gives.
constexpr const char* kCp932 = "CP932";
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// Opening a descriptor costs more than converting a short name, and the holiday
// loader converts dozens of them in a row; so each thread keeps its two. Only the
// conversion tables are kept, never any file's contents.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::system_error(errno, std::generic_category(), "iconv_open");
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Clears any state a previous conversion left, so each call starts afresh.
  iconv_t Fresh() {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    return cd_;
  }

 private:
  iconv_t cd_;
};

iconv_t ToCp932() {
  thread_local Converter converter(kCp932, kUtf16);
  return converter.Fresh();
}

iconv_t FromCp932() {
  thread_local Converter converter(kUtf16, kCp932);
  return converter.Fresh();
}

// Runs iconv over the whole input into `out`, calling `bad` at every sequence iconv
// refuses; `bad` gives the unit to put in its place and the input bytes to step over.
template <class Out, class Bad>
void Convert(iconv_t cd, const char* data, size_t size, Out& out, Bad bad) {
  using Unit = typename Out::value_type;
  // Enough as a rule: one CP932 character or replacement is at most two bytes per
  // UTF-16 unit, and one UTF-16 unit per CP932 byte.
  out.resize(size + 1);
  char* in = const_cast<char*>(data);
  size_t in_left = size;
  size_t used = 0;
  while (in_left > 0) {
    char* o = reinterpret_cast<char*>(out.data() + used);
    size_t o_left = (out.size() - used) * sizeof(Unit);
    size_t r = iconv(cd, &in, &in_left, &o, &o_left);
    int err = errno;
    used = (o - reinterpret_cast<char*>(out.data())) / sizeof(Unit);
    if (r != static_cast<size_t>(-1)) break;
    if (err != E2BIG) {
      // EILSEQ, or EINVAL for a sequence cut off by the end of the input.
      auto [unit, skip] = bad(in, in_left);
      in += skip;
      in_left -= skip;
      if (used == out.size()) out.resize(out.size() * 2);
      out[used++] = unit;
    } else {
      out.resize(out.size() * 2);
    }
  }
  out.resize(used);
}

// The units below 0x80 are the same characters in both: a name of the files' own
// keys and sections, mostly such, needs no call of iconv.
template <class Unit>
bool AllAscii(std::basic_string_view<Unit> units) {
  for (Unit unit : units)
    if (static_cast<std::make_unsigned_t<Unit>>(unit) >= 0x80) return false;
  return true;
}

}  // namespace

std::string Cp932FromText(std::u16string_view text) {
  std::string out;
  if (AllAscii(text)) return std::string(text.begin(), text.end());
  Convert(ToCp932(), reinterpret_cast<const char*>(text.data()), text.size() * 2, out,
          [](const char* in, size_t in_left) -> std::pair<char, size_t> {
            char16_t unit;
            std::memcpy(&unit, in, 2);
            size_t skip = 2;
            if (unit >= 0xD800 && unit <= 0xDBFF && in_left >= 4) {
              char16_t next;
              std::memcpy(&next, in + 2, 2);
              if (next >= 0xDC00 && next <= 0xDFFF) skip = 4;
            }
            return {'?', skip};
          });
  return out;
}

Text TextFromCp932(std::string_view bytes) {
  Text out;
  if (AllAscii(bytes)) return Text(bytes.begin(), bytes.end());
  Convert(FromCp932(), bytes.data(), bytes.size(), out,
          [](const char* in, size_t in_left) -> std::pair<char16_t, size_t> {
            auto lead = static_cast<unsigned char>(in[0]);
            if (Cp932IsLeadByte(lead) && in_left >= 2 &&
                Cp932IsTrailByte(static_cast<unsigned char>(in[1]))) {
              return {u'\uFFFD', 2};
            }
            return {u'\uFFFD', 1};
          });
  return out;
}

}  // namespace tz
