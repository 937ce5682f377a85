#include "level/LevelWords.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <locale.h>

namespace {

// The "C" locale, made once: number text must not follow the user's locale (a German locale
// would write and read "400,000000").
locale_t cLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }


// Length of the longest leading decimal float of s: sign, digits, '.', digits, and an exponent
// only when digits follow its 'e'. 0 when s does not begin with one.
std::size_t decimalFloatLength(const std::string& s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        std::size_t j = i + 1;
        std::size_t fraction = 0;
        while (j < s.size() && isDigit(s[j])) {
            ++j;
            ++fraction;
        }
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j]))
                ++j;
            i = j;
        }
    }
    return i;
}
} // namespace

std::string LevelWords::formatFloat(float value)
{
    char buffer[64];
    const locale_t previous = uselocale(cLocale());
    const int n = std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value));
    uselocale(previous);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(n));
    // Only values near the float maximum need more than 64 characters.
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    uselocale(cLocale());
    std::snprintf(big.data(), big.size(), "%f", static_cast<double>(value));
    uselocale(previous);
    return std::string(big.data(), static_cast<std::size_t>(n));
}

std::string LevelWords::formatInt(int value) { return std::to_string(value); }

std::string LevelWords::formatBool(bool value) { return value ? "1" : "0"; }

bool LevelWords::readFloat(const std::string& word, float& value)
{
    // A value that is not finite ("inf", "nan") has no place in a level: it is wrong data.
    const std::size_t length = decimalFloatLength(word);
    if (length == 0)
        return false;
    const std::string number = word.substr(0, length);
    errno = 0;
    const float v = strtof_l(number.c_str(), nullptr, cLocale());
    // Overflow is out of range; a value too small for a float reads as the nearest one (as
    // strtof gives it), which is no loss worth refusing a level for.
    if (errno == ERANGE && std::isinf(v))
        return false;
    value = v;
    return true;
}

bool LevelWords::readInt(const std::string& word, int& value)
{
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '+' || word[i] == '-'))
        ++i;
    const std::size_t digitsStart = i;
    while (i < word.size() && isDigit(word[i]))
        ++i;
    if (i == digitsStart)
        return false;
    const std::string number = word.substr(0, i);
    errno = 0;
    const long v = strtol_l(number.c_str(), nullptr, 10, cLocale());
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

bool LevelWords::readBool(const std::string& word, bool& value)
{
    int v = 0;
    if (!readInt(word, v))
        return false;
    value = v != 0;
    return true;
}

namespace {

const char* const hexDigits = "0123456789ABCDEF";

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string LevelWords::escapeText(const std::string& text)
{
    if (text.empty())
        return "&";
    // A lone space would read back as the empty text.
    if (text == " ")
        return "%20";
    std::string word;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ') {
            word += '&';
        } else if (c == '&' || c == '%' || byte < 0x20 || byte == 0x7f) {
            // Characters that would end the word or read back as something else: "%" and two hex digits.
            word += '%';
            word += hexDigits[byte >> 4];
            word += hexDigits[byte & 0x0f];
        } else {
            word += c;
        }
    }
    return word;
}

std::string LevelWords::unescapeText(const std::string& word)
{
    if (word == "&")
        return "";
    std::string text;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (c == '&') {
            text += ' ';
            continue;
        }
        // A "%" without two hex digits after it is a plain "%".
        if (c == '%' && i + 2 < word.size() && hexValue(word[i + 1]) >= 0 && hexValue(word[i + 2]) >= 0) {
            text += static_cast<char>(hexValue(word[i + 1]) * 16 + hexValue(word[i + 2]));
            i += 2;
            continue;
        }
        text += c;
    }
    return text;
}
