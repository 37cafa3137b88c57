#include "ui/accessible_names.h"

#include <algorithm>

#include "display/day_page.h"
#include "display/names.h"

namespace tz::ui {
namespace {

Text DateWords(int year, int month, const Text& day) {
  return DecimalText(year) + u"年" + DecimalText(month) + u"月" + day + u"日";
}

void AddWord(Text& name, const Text& word) {
  if (!word.empty()) name += u" " + word;
}

}  // namespace

Text DispButtonName(const Text& caption) { return caption + u"表示に切り替え"; }

Text CaButtonName(const Text& caption) { return u"月名を" + caption + u"に切り替え"; }

Text MonthStepName(int year, int month) {
  return DecimalText(year) + u"年" + DecimalText(month) + u"月";
}

Text WeekdayName(int column) { return Text(WeekChar.at(column)) + u"曜日"; }

Text DayCellName(int year, int month, int cell, const Label& label) {
  if (label.Caption().empty()) return Text();
  Text name = DateWords(year, month, label.Caption()) + u" " + WeekdayName(cell % 7);
  // The tooltip's lines (holidays, then the printed calendar's facts) as one.
  Text tip = label.ToolTip();
  std::replace(tip.begin(), tip.end(), u'\n', u' ');
  AddWord(name, tip);
  // The month page shows today by bold type alone; the listener hears the day
  // page's word for it.
  if (label.Bold()) AddWord(name, DistanceWord(0));
  return name;
}

Text DayPageName(int year, int month, const Frm_Ca& frm) {
  if (frm.Lbl_Date.Caption().empty()) return Text();
  Text name = DateWords(year, month, frm.Lbl_Date.Caption());
  AddWord(name, frm.Lbl_Week.Caption());
  AddWord(name, frm.Lbl_Holy.Caption());
  AddWord(name, frm.Lbl_Name.Caption());
  AddWord(name, frm.Lbl_Koyomi.Caption());
  return name;
}

}  // namespace tz::ui
