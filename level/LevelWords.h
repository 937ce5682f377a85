#pragma once

#include <string>

// The single words of a level file: numbers in the C locale whatever locale the program runs in,
// and dialog texts as one word each.
class LevelWords {
public:
    // "%f" of the value (six decimals, no exponent) with a '.' whatever the locale.
    static std::string formatFloat(float value);
    static std::string formatInt(int value);
    static std::string formatBool(bool value);

    // The leading decimal number of a word, as strtof reads it in the C locale; the rest of the
    // word is ignored. False when the word does not begin with a decimal number (so "inf" and
    // "nan" are refused) or the value overflows a float; a value too small for a float reads as
    // the nearest one.
    static bool readFloat(const std::string& word, float& value);
    // The leading decimal integer of a word (strtol, base 10); false when there is none or it
    // does not fit an int. "20.5" reads as 20.
    static bool readInt(const std::string& word, int& value);
    // An integer word; anything but 0 is true.
    static bool readBool(const std::string& word, bool& value);

    // A dialog's title or text as one word that reads back as exactly the same text: spaces
    // become "&"; "&", "%" and the control characters (tabs, line breaks) become "%" and two
    // hex digits; the empty text is a lone "&" and a lone space "%20", so that the line keeps its
    // word count. Reading turns every "&" into a space and every "%" with two hex digits into
    // that character; any other "%" stays as it is.
    static std::string escapeText(const std::string& text);
    static std::string unescapeText(const std::string& word);
};
