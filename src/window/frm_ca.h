// The calendar window as designed: its header row, the month page in Fra_01 and the
// day page in Fra_02, with every control's place, size, font, alignment and text.
#pragma once

#include <array>

#include "platform/controls.h"

namespace tz {

struct Frm_Ca {
  Frm_Ca();

  // Inside size of the window in twips; the frame and caption bar come on top.
  static constexpr int kClientWidth = 3525;
  static constexpr int kClientHeight = 3045;
  // The window's font, used by the buttons and the text boxes.
  static constexpr double kFontPoints = 9.75;

  Text Caption;
  Rgb ColSun, ColSat, ColWeek, ColHoly;

  TextBox Txt_Year;
  ScrollBar Vsc_Year;
  TextBox Txt_Month;
  ScrollBar Vsc_Month;
  Button Cmd_Disp;
  Button Cmd_Ca;
  Frame Fra_01;
  Frame Fra_02;

  // Month page, inside Fra_01.
  Line Line1;
  std::array<Label, 7> Lbl_Head;
  std::array<Label, 42> Lbl_Day;

  // Day page, inside Fra_02.
  Label Lbl_Name;
  Label Lbl_Holy;
  Label Lbl_Week;
  Label Lbl_Date;
  // The printed calendar's line above the number; empty while its items are off.
  Label Lbl_Koyomi;

  Frm_Ca(const Frm_Ca&) = delete;
  Frm_Ca& operator=(const Frm_Ca&) = delete;
};

// Lefts of the seven weekday columns of the month page, Sunday first.
inline constexpr std::array<int, 7> kColumnLeft = {120, 580, 1060, 1500, 1960, 2420, 2880};
// Tops of the six rows of days.
inline constexpr std::array<int, 6> kRowTop = {700, 990, 1280, 1570, 1860, 2150};

}  // namespace tz
