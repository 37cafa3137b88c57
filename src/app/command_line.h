// The two questions the program answers on its command line, as Debian's programs do:
// --help and --version. It takes no other command line.
#pragma once

#include <string>

namespace tz {

enum class CommandLineRequest { Run, Help, Version };

// What the arguments after the program's name ask for. Only a first argument that is
// exactly --help or --version asks for anything; every other word is left unread, as
// the calendar has always left its command line.
CommandLineRequest ReadCommandLine(int argc, const char* const* argv);

// What the two answers print on standard output, ending with a line end.
std::string HelpText();
std::string VersionText();

}  // namespace tz
