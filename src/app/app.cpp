#include "app/app.h"

#include "display/navigation.h"
#include "display/redraw.h"

namespace tz {

App::App(Host& h) : host(h) {
  frm.Vsc_Year.Change = [this] { Vsc_Year_Change(display); };
  frm.Txt_Year.Change = [this] { Txt_Year_Change(display); };
  frm.Vsc_Month.Change = [this] { Vsc_Month_Change(display); };
  frm.Cmd_Ca.Click = [this] { Cmd_Ca_Click(display); };
  frm.Cmd_Disp.Click = [this] { Cmd_Disp_Click(display); };
  frm.Lbl_Date.MouseUp = [this](int button) { Lbl_Date_MouseUp(display, button); };
}

}  // namespace tz
