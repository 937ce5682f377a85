/*
 * Turns the words of one level-file line into a LevelItem, turns each LevelItem back into a tagged
 * line, and lays out the lines of a whole level. parseLine first checks the tag's minimum word
 * count from minimumWords, so every fixed index it reads exists. It then reads through WordReader,
 * whose good flag collects every failed number, so one bad word makes the whole line Wrong.
 * formatItem writes each tag's words in the same order that parseLine reads them, through
 * LineBuilder. writeLines places the sections with a blank line between them.
 */
#include "level/LevelFormat.h"

#include "level/LevelWords.h"

#include <type_traits>

namespace {

// Reads the words of one line in order, remembering whether any of them was bad.
class WordReader {
public:
    // Keeps a reference to the words, so the reader must not outlive the vector; indices are not
    // checked here, and parseLine's minimum count has to cover them.
    explicit WordReader(const std::vector<std::string>& words) : words(words) {}

    float f(std::size_t i)
    {
        float v = 0.0f;
        // The read sits on the left of && so it runs even after an earlier failure, and once good
        // is false no later good word sets it back.
        good = LevelWords::readFloat(words[i], v) && good;
        return v;
    }
    int n(std::size_t i)
    {
        int v = 0;
        good = LevelWords::readInt(words[i], v) && good;
        return v;
    }
    bool b(std::size_t i)
    {
        bool v = false;
        good = LevelWords::readBool(words[i], v) && good;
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

// Word layout shared by B and C: path, dynamic flag, rect x y w h, angle, density, friction,
// rotation fix, delay; the 12-word minimum covers index 11. The path is taken as it stands and is
// never checked.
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
        line.addWord(LevelWords::formatFloat(v));
        return *this;
    }
    LineBuilder& n(int v)
    {
        line.addWord(LevelWords::formatInt(v));
        return *this;
    }
    LineBuilder& b(bool v)
    {
        line.addWord(LevelWords::formatBool(v));
        return *this;
    }
    LineBuilder& s(const std::string& word)
    {
        line.addWord(word);
        return *this;
    }
    // Same order as WordReader's vec and rect: x, y, then w, h, so a written line reads back into
    // the same fields.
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

// A non-empty section ends in one blank line; an empty section writes nothing, not even the blank
// line.
template <typename T>
void appendSection(std::vector<QM::Line>& lines, const std::vector<T>& items)
{
    for (const T& item : items)
        lines.push_back(LevelFormat::formatItem(item));
    if (!items.empty())
        lines.emplace_back("");
}

} // namespace

// Each count is the tag plus the words parseLine reads: "B" needs 12 for prop indices 1 to 11, "D"
// needs 10, and "SF" needs 5 for two points. Any tag not in the table gives 0.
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
    // An unknown tag leaves kind at Skip rather than Wrong, so lines with other tags pass without
    // complaint.
    if (minimum == 0)
        return out;
    // Checked before any word is read, so every fixed index below lies within words; surplus words
    // are ignored.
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
        // Title and text each take exactly one word of the line, so formatItem escapes them on
        // writing and they are unescaped here.
        d.title = LevelWords::unescapeText(words[7]);
        d.text = LevelWords::unescapeText(words[8]);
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
        // With 8 words (the tag and seven more), the points come from words 1-2, 3-4 and 5-6, and
        // the loop below leaves word 7 unread.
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
        // The file holds no alpha, so a read light is always opaque; formatItem writes only r, g
        // and b.
        l.colour = QM::Color(red, green, blue, 1.0f);
        l.intensity = r.f(6);
        l.hardness = r.f(7);
        l.delayOn = r.f(8);
        l.delayOff = r.f(9);
        l.delaySpeed = r.f(10);
        l.delayFirstOn = r.b(11);
        out.item = l;
    }
    // One verdict for the whole line: any bad word makes it Wrong, even though out.item has
    // already been filled.
    out.kind = r.good ? Parsed::Kind::Item : Parsed::Kind::Wrong;
    return out;
}

QM::Line LevelFormat::formatItem(const LevelItem& item)
{
    // The if constexpr chain picks a branch for each alternative at compile time; the
    // static_assert in the last branch stops the build if a LevelItem alternative gets no branch
    // of its own.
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
                    .s(LevelWords::escapeText(it.title))
                    .s(LevelWords::escapeText(it.text))
                    .f(it.delay)
                    .line;
            } else if constexpr (std::is_same_v<T, NPCItem>) {
                return LineBuilder("N").vec(it.topLeft).n(it.type).b(it.invert).line;
            } else if constexpr (std::is_same_v<T, BackgroundItem>) {
                return LineBuilder("BG").s(it.path).rect(it.rect).f(it.angle).line;
            } else if constexpr (std::is_same_v<T, SurfaceItem>) {
                // A surface writes every point it holds, so its line has 1 + 2 × points words.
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

// The four single objects come first, followed by one blank line; after that each list adds its
// blank line only when it is non-empty, so an empty level writes four lines and one blank.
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
