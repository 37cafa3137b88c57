// Everything the outside world decides for a run, as start-up is given it: each
// part goes on to the callers that need it alone.
#pragma once

#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/program_home.h"
#include "platform/warning_box.h"
#include "platform/window_placement.h"

namespace tz {

class Host : public Clock,
             public ProgramHome,
             public Folders,
             public WindowPlacement,
             public WarningBox {};

}  // namespace tz
