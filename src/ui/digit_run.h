// Day numbers laid out without shaping: the glyph run QTextLayout gives a caption
// of one or two digits on one line, built from the font's character map and
// advances, where the font is known to leave digits as they are.
#pragma once

#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <optional>

namespace tz::ui {

// Every pair of digits once, one after the other (a de Bruijn sequence of order
// two, by the greedy rule: after a 0, always the largest digit that makes a pair
// not yet written). The font is tried with it: shaped as one line, it meets every
// context a caption of one or two digits can give a substitution or a positioning
// rule of the font.
inline constexpr char16_t kEveryDigitPair[] =
    u"0998979695949392919088786858483828180776757473727170665646362616055453525150443424"
    u"1403323130221201100";

// The run of `caption` (one or two of the digits 0 to 9) on a line `lineWidth`
// logical pixels wide whose top is at `top`, aligned left, right or centred as
// QTextLayout aligns it; nothing where the font substitutes or moves any digit
// beside another, where the caption would not fit the line with room to spare,
// or where the caption or the alignment is of another kind.
std::optional<QGlyphRun> DigitRun(const QRawFont& glyphs, const QString& caption,
                                  Qt::Alignment horizontal, int lineWidth, qreal top);

}  // namespace tz::ui
