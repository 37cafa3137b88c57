/*
 * Builds the calendar window's controls in their designed state, before any date is shown. The
 * constructor passes each control but the line through Design, then sets what its kind needs:
 * alignment, limits, range or first text. It assigns no event handlers, so the texts and values
 * set here run no handler of the window. The two pages are laid out in twips relative to one
 * shared rectangle.
 */
#include "window/frm_ca.h"

#include <string>

#include "holiday/rule_marks.h"

namespace tz {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr double kMonthPagePoints = 12;

// A control as designed: its name, place, place in the focus order and font size.
void Design(Control& c, std::string name, TwipRect place, int tabIndex, double points = 0) {
  // With `points` left at 0 the control has no font size of its own. The name also appears in
  // reports of a failed event, as in "Vsc_Year_Change".
  c.name = std::move(name);
  c.place = place;
  c.tabIndex = tabIndex;
  c.fontPoints = points;
}

// Label 13 of the days gives 13 % 7 = 6 and so is blue.
Rgb ColumnColor(int column) { return column == 0 ? kRed : column == 6 ? kBlue : kBlack; }

}  // namespace

Frm_Ca::Frm_Ca() : Caption(u"カレンダー") {
  Design(Txt_Year, "Txt_Year", {120, 90, 530, 335}, 0);
  Txt_Year.align = Align::Right;
  Txt_Year.maxLength = 6;
  Txt_Year.latinDigits = true;
  Txt_Year.SetText(u"1999");

  Design(Vsc_Year, "Vsc_Year", {630, 90, 255, 335}, 51);
  // The range comes before the value, because SetValue throws Failure for a value outside it.
  Vsc_Year.SetRange(100, 9999);
  Vsc_Year.SetValue(100);

  Design(Txt_Month, "Txt_Month", {1020, 90, 720, 335}, 52);
  Txt_Month.readOnly = true;
  Txt_Month.SetText(u"水無月");

  Design(Vsc_Month, "Vsc_Month", {1740, 90, 255, 335}, 53);
  Vsc_Month.SetRange(0, 2);
  // The middle of three positions leaves one step free in either direction.
  Vsc_Month.SetValue(1);

  Design(Cmd_Disp, "Cmd_Disp", {2140, 90, 400, 335}, 59);
  Cmd_Disp.SetCaption(u"月");
  Design(Cmd_Ca, "Cmd_Ca", {2640, 90, 765, 335}, 60);
  Cmd_Ca.SetCaption(u"陽暦");

  Design(Fra_01, "Fra_01", {120, 420, 3300, 2535}, 1);
  // Same rectangle as Fra_01: the two pages take turns in one place.
  Design(Fra_02, "Fra_02", {120, 420, 3300, 2535}, 54);

  Line1 = Line{"Line1", 120, 585, 3150, 585};
  for (int k = 0; k < 7; ++k) {
    Label& head = Lbl_Head[k];
    // Heads take focus places 8 down to 2, days 9 to 50, so Vsc_Year follows at 51.
    Design(head, "Lbl_Head(" + std::to_string(k) + ")", {kColumnLeft[k], 240, 255, 255}, 8 - k,
           kMonthPagePoints);
    head.align = Align::Right;
    head.SetCaption(Text(WeekChar[k]));
    head.SetForeColor(ColumnColor(k));
  }
  for (int i = 0; i < 42; ++i) {
    Label& day = Lbl_Day[i];
    // Label 2 sits 20 twips below the rest of its row, at 720 instead of 700.
    int top = i == 2 ? 720 : kRowTop[i / 7];
    Design(day, "Lbl_Day(" + std::to_string(i) + ")", {kColumnLeft[i % 7], top, 265, 255}, 9 + i,
           kMonthPagePoints);
    day.align = Align::Right;
    day.SetCaption(u"32");
    day.SetForeColor(ColumnColor(i % 7));
  }
  Lbl_Day[0].SetToolTip(u"12");

  Design(Lbl_Name, "Lbl_Name", {2880, 360, 255, 2055}, 58, 14.25);
  Lbl_Name.align = Align::Left;
  Lbl_Name.SetCaption(u"明々後日");
  Design(Lbl_Holy, "Lbl_Holy", {240, 360, 375, 2055}, 56, 14.25);
  Lbl_Holy.align = Align::Center;
  Lbl_Holy.SetCaption(u"勤労感謝の日");
  Design(Lbl_Week, "Lbl_Week", {600, 2040, 2175, 375}, 57, 15.75);
  Lbl_Week.align = Align::Center;
  Lbl_Week.SetCaption(u"月曜日");
  Design(Lbl_Date, "Lbl_Date", {0, 360, 3375, 2175}, 55, 72);
  Lbl_Date.align = Align::Center;
  // The number's area overlaps the name, holiday and weekday labels, so it must not paint a
  // background over them.
  Lbl_Date.opaque = false;
  Lbl_Date.SetCaption(u"20");
  // The band above the other labels, the only room the number leaves with every gothic.
  Design(Lbl_Koyomi, "Lbl_Koyomi", {60, 30, 3180, 330}, 61, 9);
  Lbl_Koyomi.align = Align::Center;
  Lbl_Koyomi.opaque = false;
}

}  // namespace tz
