#pragma once

#include <functional>
#include <string>

namespace QM {

// "ERROR: " + message on standard output, flushed.
void logError(const std::string& message);
// "INFO: " + message on standard output, flushed.
void logInfo(const std::string& message);

// Unrecoverable errors: the message is written as an ERROR line, then shown in a native box
// titled "ERROR", and the process ends with exit code -1. Neither returns.
[[noreturn]] void fatalError(const std::string& message);
[[noreturn]] void fatalErrorWithHeading(const std::string& text, const std::string& heading);

// The one seam of the fatal path: the function that shows the box and ends the process.
// Tests put their own here to record the message instead of waiting on a box. A handler that
// returns is followed by the exit with code -1 all the same.
using FatalHandler = std::function<void(const std::string& heading, const std::string& text)>;
void setFatalHandler(FatalHandler handler);
// The default handler: the box on the current display (none before the window exists), then exit -1.
void showFatalBoxAndExit(const std::string& heading, const std::string& text);

} // namespace QM
