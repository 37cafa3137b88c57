#include "app/app.h"

#include "display/navigation.h"
#include "display/redraw.h"

namespace tz {

App::App(Host& h) : host(h) {
  frm.Vsc_Year.Change = [this] { Vsc_Year_Change(*this); };
  frm.Txt_Year.Change = [this] { Txt_Year_Change(*this); };
  frm.Vsc_Month.Change = [this] { Vsc_Month_Change(*this); };
  frm.Cmd_Ca.Click = [this] { Cmd_Ca_Click(*this); };
  frm.Cmd_Disp.Click = [this] { Cmd_Disp_Click(*this); };
  frm.Lbl_Date.MouseUp = [this](int button) { Lbl_Date_MouseUp(*this, button); };
}

}  // namespace tz
