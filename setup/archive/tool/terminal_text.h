#pragma once
// Text between the archive tool and the terminal: names and messages are
// ANSI bytes of the machine's code page inside, and the terminal's
// encoding (the locale's character set) outside.

#include <string>

// ANSI text as the terminal shows it: in the locale's character set, with
// control characters written as "<0A>" (angle brackets cannot occur in a
// Windows file name), so that one name stays one line and cannot steer the
// terminal. Characters the character set lacks become "?".
std::string TerminalText(const std::string& ansi);

// A command-line argument in the locale's character set as ANSI text.
std::string AnsiArgument(const std::string& argument);
