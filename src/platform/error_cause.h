// Why a system call failed, in Japanese words a user can act on, whatever the locale:
// the system's own message would come in the locale's language, English under C.
#pragma once

#include <sys/types.h>

#include <exception>
#include <system_error>

#include "platform/text.h"

namespace tz {

// One statement of the cause for an errno value, without a closing "。". The words fit
// a read and a write alike; 0 stands for a failure the system gave no cause for.
Text ErrorCause(int error);

// The cause of a failure that a read or write of a file threw: a std::system_error by
// its code, std::bad_alloc as a lack of memory, anything else as a cause unknown.
Text FailureCause(const std::exception& failure);

// The error for a path that holds neither a regular file nor a folder but `mode`'s
// kind of file: a FIFO, a device or a socket. errno has no word for them.
std::error_code NotAFileError(mode_t mode);

}  // namespace tz
