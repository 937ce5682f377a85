#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include "QMALengine/TextInput.h"

namespace {

using QM::TextInput;

struct Typed {
    int keycode;
    int unichar;
};

std::string typeAll(std::string text, const std::vector<Typed>& events, bool numeric, int maxLength)
{
    for (const Typed& t : events)
        text = TextInput::applyTyped(text, t.keycode, t.unichar, numeric, maxLength);
    return text;
}

TEST(TextInputTyping, TakesWhatWasTypedInOrder)
{
    struct Case {
        const char* start;
        std::vector<Typed> events;
        bool numeric;
        int maxLength;
        const char* result;
    };
    const Case cases[] = {
        // Several keys between two updates all arrive, in order.
        {"", {{ALLEGRO_KEY_A, 'a'}, {ALLEGRO_KEY_B, 'b'}, {ALLEGRO_KEY_C, 'c'}}, false, 30, "abc"},
        {"", {{ALLEGRO_KEY_C, 'c'}, {ALLEGRO_KEY_B, 'b'}, {ALLEGRO_KEY_A, 'a'}}, false, 30, "cba"},
        // The character the layout made, not a guess from the key code.
        {"", {{ALLEGRO_KEY_A, 'A'}, {ALLEGRO_KEY_1, '!'}, {ALLEGRO_KEY_SLASH, '?'}}, false, 30, "A!?"},
        {"", {{ALLEGRO_KEY_COMMA, ','}, {ALLEGRO_KEY_MINUS, '_'}, {ALLEGRO_KEY_SPACE, ' '}}, false, 30, ",_ "},
        // Keypad digits carry a character only with Num Lock on.
        {"", {{ALLEGRO_KEY_PAD_5, 0}, {ALLEGRO_KEY_PAD_3, '3'}}, false, 30, "3"},
        // Key repeat types the character again.
        {"x", {{ALLEGRO_KEY_Z, 'z'}, {ALLEGRO_KEY_Z, 'z'}}, false, 30, "xzz"},
        // Backspace in the middle of a burst takes off what came before it.
        {"", {{ALLEGRO_KEY_A, 'a'}, {ALLEGRO_KEY_B, 'b'}, {ALLEGRO_KEY_BACKSPACE, 8}, {ALLEGRO_KEY_C, 'c'}}, false, 30,
         "ac"},
        {"", {{ALLEGRO_KEY_BACKSPACE, 8}}, false, 30, ""},
        {"ab", {{ALLEGRO_KEY_DELETE, 127}, {ALLEGRO_KEY_C, 'c'}}, false, 30, "c"},
        {"ab", {{ALLEGRO_KEY_PAD_DELETE, 127}}, false, 30, ""},
        // Keypad full stop with Num Lock on types the full stop.
        {"1", {{ALLEGRO_KEY_PAD_DELETE, '.'}}, false, 30, "1."},
        // Characters outside the game's set, control keys and Enter type nothing.
        {"a", {{ALLEGRO_KEY_2, '@'}, {ALLEGRO_KEY_E, 0xE9}, {ALLEGRO_KEY_ENTER, 13}, {ALLEGRO_KEY_ESCAPE, 27},
               {ALLEGRO_KEY_TAB, 9}, {ALLEGRO_KEY_A, 1}, {ALLEGRO_KEY_SLASH, '/'}},
         false, 30, "a"},
        // Backspace takes off a whole character of a text set by the owner.
        {"n\xc3\xa9", {{ALLEGRO_KEY_BACKSPACE, 8}}, false, 30, "n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typeAll(c.start, c.events, c.numeric, c.maxLength), c.result) << '"' << c.start << '"';
}

TEST(TextInputTyping, NumericInputTakesDigitsDotsAndOneLeadingMinus)
{
    struct Case {
        const char* start;
        int unichar;
        const char* result;
    };
    const Case cases[] = {
        {"", '-', "-"},   {"5", '-', "5"},  {"-", '-', "-"},    {"", '.', "."},     {"1..", '.', "1..."},
        {"5", 'a', "5"},  {"5", ' ', "5"},  {"5", '_', "5"},    {"", '7', "7"},     {"-1", '0', "-10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextInput::applyTyped(c.start, 0, c.unichar, true, 30), c.result)
            << '"' << c.start << "\" + " << static_cast<char>(c.unichar);
    // The filter looks at the text as it is after the characters before in the same burst.
    EXPECT_EQ(typeAll("", {{ALLEGRO_KEY_MINUS, '-'}, {ALLEGRO_KEY_MINUS, '-'}, {ALLEGRO_KEY_4, '4'}}, true, 30), "-4");
    EXPECT_EQ(typeAll("7", {{ALLEGRO_KEY_BACKSPACE, 8}, {ALLEGRO_KEY_MINUS, '-'}}, true, 30), "-");
}

TEST(TextInputTyping, LengthLimitStopsCharactersButNotBackspace)
{
    const std::string full(30, 'x');
    EXPECT_EQ(TextInput::applyTyped(full, ALLEGRO_KEY_A, 'a', false, 30), full);
    EXPECT_EQ(TextInput::applyTyped(full, ALLEGRO_KEY_BACKSPACE, 8, false, 30), std::string(29, 'x'));
    EXPECT_EQ(typeAll("ab", {{ALLEGRO_KEY_C, 'c'}, {ALLEGRO_KEY_D, 'd'}, {ALLEGRO_KEY_E, 'e'}}, false, 3), "abc");
    // Counted in characters, not bytes.
    EXPECT_EQ(TextInput::applyTyped("\xc3\xa9", ALLEGRO_KEY_A, 'a', false, 2), "\xc3\xa9" "a");
    EXPECT_EQ(TextInput::applyTyped("", ALLEGRO_KEY_A, 'a', false, 0), "");
}

} // namespace
