// Why a system call failed, in Japanese words a user can act on, whatever the locale:
// the system's own message would come in the locale's language, English under C.
#pragma once

#include "platform/text.h"

namespace tz {

// One statement of the cause for an errno value, without a closing "。". The words fit
// a read and a write alike; 0 stands for a failure the system gave no cause for.
Text ErrorCause(int error);

}  // namespace tz
