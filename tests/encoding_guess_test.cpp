// The guess of a file's encoding on a corpus of Japanese texts, each in code page 932
// and in UTF-8: the holiday names of the delivered file, the traditional month names,
// and generated settings and holiday files of kana, half-width kana, kanji and
// punctuation. No file of the corpus may be taken for the other encoding. The guess
// that valid UTF-8 is UTF-8, which the corpus also measures, misreads some.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/names.h"
#include "platform/text.h"
#include "profile/cp932.h"
#include "profile/profile_encoding.h"

namespace tz {
namespace {

// The characters of code page 932 from `first` to `last`, each one code.
Text Cp932Range(unsigned first, unsigned last) {
  Text out;
  for (unsigned code = first; code <= last; ++code) {
    std::string bytes = code > 0xFF
                            ? std::string{static_cast<char>(code >> 8), static_cast<char>(code)}
                            : std::string{static_cast<char>(code)};
    Text c = TextFromCp932(bytes);
    if (c.size() == 1 && c[0] != u'\uFFFD') out += c;
  }
  return out;
}

struct Corpus {
  std::vector<Text> files;
  size_t real = 0;  // the first ones, from the program's own texts
};

Corpus MakeCorpus() {
  Corpus corpus;
  // The delivered holiday file's lines, and each of its names alone.
  std::ifstream in(std::string(TEZUCA_SOURCE_DIR) + "/data/TezuCaData.ini", std::ios::binary);
  const Text data = TextFromCp932(std::string(std::istreambuf_iterator<char>(in), {}));
  corpus.files.push_back(data);
  for (size_t at = data.find(u'='); at != Text::npos; at = data.find(u'=', at + 1)) {
    size_t end = data.find(u'_', at);
    if (end != Text::npos && data.find(u'\r', at) > end)
      corpus.files.push_back(u"[HolyDay]\r\nDate-00=" + data.substr(at + 1, end - at - 1) +
                             u"_1_1\r\n");
  }
  Text months = u"[Names]\r\n";
  for (std::u16string_view m : MonthName) {
    corpus.files.push_back(u"Month=" + Text(m) + u"\r\n");
    months += u"M=" + Text(m) + u"\r\n";
  }
  corpus.files.push_back(months);
  corpus.real = corpus.files.size();

  // Generated: values and comments of one to twelve characters, each from one of the
  // kinds of character, so that half-width kana stand next to every other kind; each
  // holds a kana or kanji, as Japanese text does. (A file of signs alone, such as
  // "×", is no Japanese text, and in UTF-8 its bytes may be half-width kana.)
  const Text kinds[] = {
      Cp932Range(0x829F, 0x82F1),  // hiragana
      Cp932Range(0x8340, 0x8396),  // katakana
      Cp932Range(0xA1, 0xDF),      // half-width katakana
      Cp932Range(0x889F, 0x9872),  // kanji of the first level of JIS X 0208
      Cp932Range(0x8140, 0x81FC),  // punctuation and signs
  };
  std::mt19937 random(20261221);
  auto name = [&] {
    Text out;
    for (size_t n = 1 + random() % 12; n > 0; --n) {
      const Text& kind = kinds[random() % std::size(kinds)];
      out += kind[random() % kind.size()];
    }
    const Text& word = kinds[(random() % 3) * 3 / 2];  // hiragana, katakana or kanji
    out.insert(random() % (out.size() + 1), 1, word[random() % word.size()]);
    return out;
  };
  for (int i = 0; i < 30000; ++i) {
    Text file;
    if (i % 3 == 0) {
      file = u"Name=" + name() + u"\r\n";
    } else if (i % 3 == 1) {
      file = u"[Window]\r\nTop=1650\r\n; " + name() + u"\r\n[Disp]\r\nType=1\r\n";
    } else {
      file = u"[HolyDay]\r\n";
      for (int r = 0, records = 1 + static_cast<int>(random() % 3); r < records; ++r)
        file += u"Date-0" + DecimalText(r) + u"=" + name() + u"_5_" + DecimalText(1 + r) + u"\r\n";
    }
    corpus.files.push_back(file);
  }
  return corpus;
}

bool OldGuessSaysUtf8(const std::string& bytes) {
  for (unsigned char b : bytes) {
    if (b >= 0x80) return IsUtf8(bytes);
  }
  return false;
}

TEST(EncodingGuess, NoJapaneseFileOfTheCorpusIsTakenForTheOtherEncoding) {
  const Corpus corpus = MakeCorpus();
  size_t oldMisreads = 0, cp932Misreads = 0, utf8Misreads = 0;
  for (size_t i = 0; i < corpus.files.size(); ++i) {
    const Text& file = corpus.files[i];
    const std::string cp932 = Cp932FromText(file);
    ASSERT_EQ(TextFromCp932(cp932), file) << "not code page 932 text: " << ToUtf8(file);
    const std::string utf8 = ToUtf8(file);
    if (EncodingOf(cp932) != FileEncoding::kCp932) {
      ++cp932Misreads;
      ADD_FAILURE() << "code page 932 read as UTF-8: " << ToUtf8(file);
    }
    if (EncodingOf(utf8) != FileEncoding::kUtf8) {
      ++utf8Misreads;
      ADD_FAILURE() << "UTF-8 read as code page 932: " << ToUtf8(file);
    }
    if (OldGuessSaysUtf8(cp932)) ++oldMisreads;
  }
  std::printf(
      "corpus: %zu files (%zu of the program's texts), each in both encodings; "
      "misread: %zu code page 932 and %zu UTF-8; valid UTF-8 taken for UTF-8 "
      "would misread %zu code page 932 files\n",
      corpus.files.size(), corpus.real, cp932Misreads, utf8Misreads, oldMisreads);
  // The corpus holds the files that make a guess hard.
  EXPECT_GT(oldMisreads, 0u);
}

}  // namespace
}  // namespace tz
