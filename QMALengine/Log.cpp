/*
 * Writes ERROR and INFO lines to standard output. The fatal path logs the message, calls the
 * current handler, then exits with -1 even if the handler returns.
 */
#include "QMALengine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <allegro5/allegro.h>
#include <allegro5/allegro_native_dialog.h>

namespace QM {

namespace {

FatalHandler& fatalHandler()
{
    // The handler is a function-local static, created on first use, so `setFatalHandler` can be
    // called before any fatal error.
    static FatalHandler handler = showFatalBoxAndExit;
    return handler;
}

[[noreturn]] void fatal(const std::string& heading, const std::string& text, const std::string& logged)
{
    logError(logged);
    // A copy is called, so a handler that calls `setFatalHandler` does not replace itself
    // mid-call.
    FatalHandler handler = fatalHandler();
    // An empty handler is skipped, going straight to the exit.
    if (handler)
        handler(heading, text);
    std::exit(-1);
}

} // namespace

void logError(const std::string& message) { std::cout << "ERROR: " << message << std::endl; }

void logInfo(const std::string& message) { std::cout << "INFO: " << message << std::endl; }

void fatalError(const std::string& message) { fatal("ERROR", message, message); }

void fatalErrorWithHeading(const std::string& text, const std::string& heading)
{
    // The logged line is the heading, then a blank, then the text.
    fatal(heading, text, heading + " " + text);
}

void setFatalHandler(FatalHandler handler) { fatalHandler() = std::move(handler); }

void showFatalBoxAndExit(const std::string& heading, const std::string& text)
{
    // Allowed before Allegro is installed too: that is how a failed start-up is told.
    ALLEGRO_DISPLAY* parent = al_is_system_installed() ? al_get_current_display() : nullptr;
    al_show_native_message_box(parent, "ERROR", heading.c_str(), text.c_str(), nullptr, ALLEGRO_MESSAGEBOX_ERROR);
    std::exit(-1);
}

} // namespace QM
