// What a screen reader announces for each control: fixed names for the header row
// and, for the pages, in words what a sighted user reads off them. These never
// change what the window shows.
#pragma once

#include <string_view>

#include "window/frm_ca.h"
#include "platform/text.h"

namespace tz::ui {

inline constexpr std::u16string_view kYearBoxName = u"年";
inline constexpr std::u16string_view kYearBarName = u"年の増減";
inline constexpr std::u16string_view kMonthBoxName = u"表示中の月";
inline constexpr std::u16string_view kMonthBarName = u"月の増減";
inline constexpr std::u16string_view kMonthBarKeys =
    u"上矢印キーかPage Upで前の月、下矢印キーかPage Downで次の月";
inline constexpr std::u16string_view kPreviousMonthName = u"前の月";
inline constexpr std::u16string_view kNextMonthName = u"次の月";
inline constexpr std::u16string_view kMonthPageName = u"月表示";
inline constexpr std::u16string_view kDayPageName = u"日表示";

// The page button by what a press shows and its caption says, "日表示に切り替え".
Text DispButtonName(const Text& caption);
// The title-style button likewise, "月名を陰暦に切り替え".
Text CaButtonName(const Text& caption);
// A month as a step to it is told, "2026年6月".
Text MonthStepName(int year, int month);

// "日曜日" … "土曜日" for the columns 0 … 6.
Text WeekdayName(int column);

// A day cell of the month page drawn for the year and month: its date, weekday,
// holiday names and, for today's cell (the bold one), 今日, as
// "2026年5月4日 月曜日 振替休日、みどりの日"; "" for an empty cell.
Text DayCellName(int year, int month, int cell, const Label& label);

// The day page drawn for the year and month: the date with its weekday, holiday and
// distance word, as "2026年5月10日 日曜日 今日".
Text DayPageName(int year, int month, const Frm_Ca& frm);

}  // namespace tz::ui
