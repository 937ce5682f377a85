/*
 * Turns one typing event into the input's new text. A small set of ASCII characters may be added,
 * under the numeric filter and a length cap counted in UTF-8 code points. Backspace and Delete
 * take text away. Owners may put any UTF-8 into the text, so counting and erasing work on whole
 * code points, not bytes.
 */
#include "QMALengine/TextInput.h"

#include <allegro5/allegro.h>

namespace QM {

namespace {

// Texts may be set by their owner with any UTF-8 in them; counting and erasing go by code point.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// Counts only lead bytes: "é" (bytes C3 A9) followed by "a" gives 2.
long characterCount(const std::string& text)
{
    long count = 0;
    for (char c : text)
        if (!isContinuationByte(c))
            ++count;
    return count;
}

// Drops the trailing continuation bytes, then the lead byte, so a multi-byte character goes whole.
// An empty text is left as it is.
void eraseLastCharacter(std::string& text)
{
    while (!text.empty() && isContinuationByte(text.back()))
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

} // namespace

bool TextInput::isTypable(int unichar)
{
    if ((unichar >= 'a' && unichar <= 'z') || (unichar >= 'A' && unichar <= 'Z') ||
        (unichar >= '0' && unichar <= '9'))
        return true;
    switch (unichar) {
    case ' ':
    case '-':
    case '_':
    case '?':
    case '!':
    case '.':
    case ',':
        return true;
    default:
        return false;
    }
}

std::string TextInput::applyTyped(std::string text, int keycode, int unichar, bool numeric, int maxLength)
{
    if (isTypable(unichar)) {
        const bool digit = unichar >= '0' && unichar <= '9';
        // In numeric mode a non-digit passes only as '.' or as '-' into an empty text: "" then '-'
        // gives "-", while "5" then '-' stays "5".
        if (numeric && !digit && !(unichar == '.' || (unichar == '-' && text.empty())))
            return text;
        // The cap compares code points: at maxLength 3, "ab" takes one more and "abc" takes none.
        // A maxLength of 0 or less takes nothing.
        if (characterCount(text) < static_cast<long>(maxLength))
            text.push_back(static_cast<char>(unichar));
        return text;
    }
    if (keycode == ALLEGRO_KEY_BACKSPACE) {
        eraseLastCharacter(text);
    } else if (keycode == ALLEGRO_KEY_DELETE || keycode == ALLEGRO_KEY_PAD_DELETE) {
        text.clear();
    }
    return text;
}

} // namespace QM
