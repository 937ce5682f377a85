#include "level/LevelFormat.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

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

// Reads the words of one line in order, remembering whether any of them was bad.
class WordReader {
public:
    explicit WordReader(const std::vector<std::string>& words) : words(words) {}

    float f(std::size_t i)
    {
        float v = 0.0f;
        good = LevelFormat::readFloat(words[i], v) && good;
        return v;
    }
    int n(std::size_t i)
    {
        int v = 0;
        good = LevelFormat::readInt(words[i], v) && good;
        return v;
    }
    bool b(std::size_t i)
    {
        bool v = false;
        good = LevelFormat::readBool(words[i], v) && good;
        return v;
    }
    QM::Vec2 vec(std::size_t i)
    {
        const float x = f(i);
        const float y = f(i + 1);
        return QM::Vec2(x, y);
    }
    QM::Rect rect(std::size_t i)
    {
        const float x = f(i);
        const float y = f(i + 1);
        const float w = f(i + 2);
        const float h = f(i + 3);
        return QM::Rect(x, y, w, h);
    }

    const std::vector<std::string>& words;
    bool good = true;
};

PropItem readProp(WordReader& r)
{
    PropItem p;
    p.path = r.words[1];
    p.isDynamic = r.b(2);
    p.rect = r.rect(3);
    p.angle = r.f(7);
    p.density = r.f(8);
    p.friction = r.f(9);
    p.rotationFix = r.b(10);
    p.delay = r.f(11);
    return p;
}

// Starts a line with its tag and appends words as the writer joins them: single blanks.
class LineBuilder {
public:
    explicit LineBuilder(const char* tag) : line(tag) {}

    LineBuilder& f(float v)
    {
        line.addWord(LevelFormat::formatFloat(v));
        return *this;
    }
    LineBuilder& n(int v)
    {
        line.addWord(LevelFormat::formatInt(v));
        return *this;
    }
    LineBuilder& b(bool v)
    {
        line.addWord(LevelFormat::formatBool(v));
        return *this;
    }
    LineBuilder& s(const std::string& word)
    {
        line.addWord(word);
        return *this;
    }
    LineBuilder& vec(const QM::Vec2& v) { return f(v.x).f(v.y); }
    LineBuilder& rect(const QM::Rect& r) { return f(r.x).f(r.y).f(r.w).f(r.h); }

    QM::Line line;
};

QM::Line propLine(const char* tag, const PropItem& p)
{
    return LineBuilder(tag)
        .s(p.path)
        .b(p.isDynamic)
        .rect(p.rect)
        .f(p.angle)
        .f(p.density)
        .f(p.friction)
        .b(p.rotationFix)
        .f(p.delay)
        .line;
}

template <typename T>
void appendSection(std::vector<QM::Line>& lines, const std::vector<T>& items)
{
    for (const T& item : items)
        lines.push_back(LevelFormat::formatItem(item));
    if (!items.empty())
        lines.emplace_back("");
}

} // namespace

int LevelFormat::minimumWords(const std::string& tag)
{
    struct Entry {
        const char* tag;
        int words;
    };
    static const Entry table[] = {
        {"PLY", 3}, {"CAM", 5}, {"FE", 2}, {"G", 3},  {"E", 6},  {"LE", 5}, {"D", 10},
        {"N", 5},   {"BG", 7},  {"SF", 5}, {"B", 12}, {"C", 12}, {"L", 12},
    };
    for (const Entry& e : table)
        if (tag == e.tag)
            return e.words;
    return 0;
}

LevelFormat::Parsed LevelFormat::parseLine(const std::vector<std::string>& words)
{
    Parsed out;
    if (words.empty())
        return out;
    const std::string& tag = words[0];
    const int minimum = minimumWords(tag);
    if (minimum == 0)
        return out;
    if (static_cast<int>(words.size()) < minimum) {
        out.kind = Parsed::Kind::Wrong;
        return out;
    }

    WordReader r(words);
    if (tag == "PLY") {
        out.item = PlayerItem{r.vec(1)};
    } else if (tag == "CAM") {
        out.item = CameraAreaItem{r.rect(1)};
    } else if (tag == "FE") {
        out.item = FallEdgeItem{r.f(1)};
    } else if (tag == "G") {
        out.item = GateItem{r.vec(1)};
    } else if (tag == "E") {
        EnemyItem e;
        e.position = r.vec(1);
        e.headAngle = r.f(3);
        e.holderAngle = r.f(4);
        e.sightRadius = r.f(5);
        out.item = e;
    } else if (tag == "LE") {
        LeverItem l;
        l.topLeft = r.vec(1);
        l.angle = r.f(3);
        l.delay = r.f(4);
        out.item = l;
    } else if (tag == "D") {
        DialogItem d;
        d.area = r.rect(1);
        d.titleSize = r.n(5);
        d.textSize = r.n(6);
        d.title = unescapeText(words[7]);
        d.text = unescapeText(words[8]);
        d.delay = r.f(9);
        out.item = d;
    } else if (tag == "N") {
        NPCItem n;
        n.topLeft = r.vec(1);
        n.type = r.n(3);
        n.invert = r.b(4);
        // Only four figures exist; any other number would pick a figure that is not there.
        if (n.type < 0 || n.type > 3)
            r.good = false;
        out.item = n;
    } else if (tag == "BG") {
        BackgroundItem g;
        g.path = words[1];
        g.rect = r.rect(2);
        g.angle = r.f(6);
        out.item = g;
    } else if (tag == "SF") {
        SurfaceItem s;
        s.points.push_back(r.vec(1));
        s.points.push_back(r.vec(3));
        // Further points come in pairs; a lone last word has no partner and is left unread.
        for (std::size_t i = 5; i + 1 < words.size(); i += 2)
            s.points.push_back(r.vec(i));
        out.item = s;
    } else if (tag == "B") {
        out.item = BoxItem{readProp(r)};
    } else if (tag == "C") {
        out.item = CircleItem{readProp(r)};
    } else { // "L"
        LightItem l;
        l.position = r.vec(1);
        const float red = r.f(3);
        const float green = r.f(4);
        const float blue = r.f(5);
        l.colour = QM::Color(red, green, blue, 1.0f);
        l.intensity = r.f(6);
        l.hardness = r.f(7);
        l.delayOn = r.f(8);
        l.delayOff = r.f(9);
        l.delaySpeed = r.f(10);
        l.delayFirstOn = r.b(11);
        out.item = l;
    }
    out.kind = r.good ? Parsed::Kind::Item : Parsed::Kind::Wrong;
    return out;
}

QM::Line LevelFormat::formatItem(const LevelItem& item)
{
    return std::visit(
        [](const auto& it) -> QM::Line {
            using T = std::decay_t<decltype(it)>;
            if constexpr (std::is_same_v<T, PlayerItem>) {
                return LineBuilder("PLY").vec(it.centre).line;
            } else if constexpr (std::is_same_v<T, CameraAreaItem>) {
                return LineBuilder("CAM").rect(it.area).line;
            } else if constexpr (std::is_same_v<T, FallEdgeItem>) {
                return LineBuilder("FE").f(it.y).line;
            } else if constexpr (std::is_same_v<T, GateItem>) {
                return LineBuilder("G").vec(it.centre).line;
            } else if constexpr (std::is_same_v<T, EnemyItem>) {
                return LineBuilder("E").vec(it.position).f(it.headAngle).f(it.holderAngle).f(it.sightRadius).line;
            } else if constexpr (std::is_same_v<T, LeverItem>) {
                return LineBuilder("LE").vec(it.topLeft).f(it.angle).f(it.delay).line;
            } else if constexpr (std::is_same_v<T, DialogItem>) {
                return LineBuilder("D")
                    .rect(it.area)
                    .n(it.titleSize)
                    .n(it.textSize)
                    .s(escapeText(it.title))
                    .s(escapeText(it.text))
                    .f(it.delay)
                    .line;
            } else if constexpr (std::is_same_v<T, NPCItem>) {
                return LineBuilder("N").vec(it.topLeft).n(it.type).b(it.invert).line;
            } else if constexpr (std::is_same_v<T, BackgroundItem>) {
                return LineBuilder("BG").s(it.path).rect(it.rect).f(it.angle).line;
            } else if constexpr (std::is_same_v<T, SurfaceItem>) {
                LineBuilder b("SF");
                for (const QM::Vec2& p : it.points)
                    b.vec(p);
                return b.line;
            } else if constexpr (std::is_same_v<T, BoxItem>) {
                return propLine("B", it.prop);
            } else if constexpr (std::is_same_v<T, CircleItem>) {
                return propLine("C", it.prop);
            } else {
                static_assert(std::is_same_v<T, LightItem>);
                return LineBuilder("L")
                    .vec(it.position)
                    .f(it.colour.r)
                    .f(it.colour.g)
                    .f(it.colour.b)
                    .f(it.intensity)
                    .f(it.hardness)
                    .f(it.delayOn)
                    .f(it.delayOff)
                    .f(it.delaySpeed)
                    .b(it.delayFirstOn)
                    .line;
            }
        },
        item);
}

std::vector<QM::Line> LevelFormat::writeLines(const LevelContents& c)
{
    std::vector<QM::Line> lines;
    lines.push_back(formatItem(c.player));
    lines.push_back(formatItem(c.cameraArea));
    lines.push_back(formatItem(c.fallEdge));
    lines.push_back(formatItem(c.gate));
    lines.emplace_back("");
    appendSection(lines, c.enemies);
    appendSection(lines, c.levers);
    appendSection(lines, c.dialogs);
    appendSection(lines, c.npcs);
    appendSection(lines, c.backgrounds);
    for (const SurfaceItem& s : c.surfaces)
        lines.push_back(formatItem(s));
    // The ground lines' blank line follows the number count, not the lines written: a map whose
    // ground lines were all removed still has it.
    if (c.surfaceCount > 0)
        lines.emplace_back("");
    appendSection(lines, c.boxes);
    appendSection(lines, c.circles);
    appendSection(lines, c.lights);
    return lines;
}

std::string LevelFormat::formatFloat(float value)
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

std::string LevelFormat::formatInt(int value) { return std::to_string(value); }

std::string LevelFormat::formatBool(bool value) { return value ? "1" : "0"; }

bool LevelFormat::readFloat(const std::string& word, float& value)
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

bool LevelFormat::readInt(const std::string& word, int& value)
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

bool LevelFormat::readBool(const std::string& word, bool& value)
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

std::string LevelFormat::escapeText(const std::string& text)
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

std::string LevelFormat::unescapeText(const std::string& word)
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
