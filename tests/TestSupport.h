#pragma once

#include <stdexcept>
#include <string>

#include <allegro5/allegro.h>

namespace QM {
class Display;
class Input;
}

namespace testing_support {

// Thrown by the tests' fatal handler in place of the box and the exit.
struct FatalError : std::runtime_error {
    FatalError(const std::string& heading, const std::string& text)
        : std::runtime_error(heading + ": " + text), heading(heading), text(text)
    {
    }
    std::string heading;
    std::string text;
};

// Starts Allegro and its add-ons once per test process (under Xvfb in the test command).
void startAllegro();
// A window of the given size for tests that draw; made once per process and kept.
QM::Display* testDisplay();

// The source tree and a fresh scratch folder for the test (removed by the OS temp cleaner only:
// tests never write into the checkout).
std::string sourceDir();
std::string makeScratchDir(const std::string& name);
// Copies Resources/ (and other data folders) into a scratch folder, so a test may write there.
std::string copyDataFolders(const std::string& name);

// Holds or lets go of a key as the keyboard does: a KEY_DOWN or KEY_UP event into the input,
// only when the key changes (a held key sends no second KEY_DOWN).
void holdKey(QM::Input& input, int keycode, bool down);

} // namespace testing_support

// Runs a statement and expects it to end in a fatal error with exactly the given text.
#define EXPECT_FATAL(statement, message)                                                                \
    do {                                                                                                \
        bool vokraFatalSeen = false;                                                                    \
        try {                                                                                           \
            statement;                                                                                  \
        } catch (const testing_support::FatalError& vokraFatal) {                                       \
            vokraFatalSeen = true;                                                                      \
            EXPECT_EQ(vokraFatal.text, message);                                                        \
        }                                                                                               \
        EXPECT_TRUE(vokraFatalSeen) << "expected the fatal error: " << (message);                       \
    } while (0)
