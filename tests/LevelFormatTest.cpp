/*
 * Tests the level text format: how `LevelWords` writes and reads number and text words, how
 * `LevelFormat::parseLine` sorts a line into Skip, Item or Wrong and fills its item, and how whole
 * contents and single items are written back. Each line test goes through the local `parse`
 * helper, so its words are split exactly as a file line would be. Most tests are tables of cases,
 * and each failing input is streamed into the message so the case can be found.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "QMALengine/Line.h"
#include "QMALengine/TextFileManager.h"
#include "TestSupport.h"
#include "level/LevelFormat.h"
#include "level/LevelWords.h"

namespace {

using Kind = LevelFormat::Parsed::Kind;

// Splits the text into words with `QM::Line`, the same split a file line gets, and parses only
// those words.
LevelFormat::Parsed parse(const std::string& text) { return LevelFormat::parseLine(QM::Line(text).words); }

// Floats are written in fixed notation with six decimals. So 0.1234567 rounds to 0.123457, 1e-7
// becomes 0.000000, and negative zero keeps its sign.
TEST(LevelFormatNumbers, FloatsAreWrittenAsPercentF)
{
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {400.0f, "400.000000"},  {-1.0f, "-1.000000"},  {0.78539816f, "0.785398"}, {0.1234567f, "0.123457"},
        {0.0f, "0.000000"},      {-0.0f, "-0.000000"},  {1920.0f, "1920.000000"}, {1e-7f, "0.000000"},
        {16777216.0f, "16777216.000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelWords::formatFloat(c.value), c.text) << c.value;
    // The largest float keeps its whole integer part; it is neither cut short nor switched to
    // exponent form.
    EXPECT_EQ(LevelWords::formatFloat(3.4028235e38f).size(), 46u); // 39 digits, '.', 6 decimals
    EXPECT_EQ(LevelWords::formatInt(-3), "-3");
    EXPECT_EQ(LevelWords::formatBool(true), "1");
    EXPECT_EQ(LevelWords::formatBool(false), "0");
}

// Only the leading number of a word is read: "12abc" gives 12, "1e" gives 1 with its bare exponent
// dropped, and "0x10" gives 0 because hex is not read. A word with no leading digits, or one
// beyond float range such as "1e39", is refused.
TEST(LevelFormatNumbers, FloatWordsReadTheirLeadingNumber)
{
    struct Case {
        const char* word;
        bool good;
        float value;
    };
    const Case cases[] = {
        {"400.000000", true, 400.0f}, {"12abc", true, 12.0f},   {"-1.000000", true, -1.0f}, {".5", true, 0.5f},
        {"5.", true, 5.0f},           {"+5", true, 5.0f},       {"1e", true, 1.0f},         {"1e2x", true, 100.0f},
        {"0x10", true, 0.0f},         {"0.123457", true, 0.123457f},
        {"abc", false, 0.0f},         {"", false, 0.0f},        {"-", false, 0.0f},         {".", false, 0.0f},
        {"-.e5", false, 0.0f},        {"&5", false, 0.0f},      {"1e39", false, 0.0f},      {"-1e39", false, 0.0f},
        {"1,5", true, 1.0f},
    };
    for (const Case& c : cases) {
        // The sentinel shows whether a refused word wrote into the output. The expectations below
        // require that it never does.
        float v = -12345.0f;
        EXPECT_EQ(LevelWords::readFloat(c.word, v), c.good) << '"' << c.word << '"';
        if (c.good) {
            EXPECT_EQ(v, c.value) << '"' << c.word << '"';
        } else {
            EXPECT_EQ(v, -12345.0f) << "a refused word leaves the value: \"" << c.word << '"';
        }
    }
    // Too small for a float is not out of range: it reads as the nearest float.
    float tiny = 1.0f;
    // Underflow is accepted and gives 0, unlike overflow, which is refused.
    EXPECT_TRUE(LevelWords::readFloat("1e-50", tiny));
    EXPECT_EQ(tiny, 0.0f);
    // Values that are not finite would put bodies nowhere: they are refused like any bad word.
    for (const char* word : {"inf", "-inf", "nan", "-nan", "INFINITY"}) {
        float v = 7.0f;
        EXPECT_FALSE(LevelWords::readFloat(word, v)) << word;
        EXPECT_EQ(v, 7.0f) << word;
    }
}

// Integers read their leading digits too, so "20.5" gives 20. The full 32-bit range is accepted
// and one past either end is refused; ".5" is refused because it starts with no digit. Bools
// accept any integer word: nonzero is true, "0.9" is false because its leading integer is 0, and
// "3000000000" is refused as out of int range.
TEST(LevelFormatNumbers, IntegerAndBooleanWords)
{
    struct Case {
        const char* word;
        bool good;
        int value;
    };
    // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
    // int, so negating it would not give an int.
    const Case ints[] = {
        {"20", true, 20},         {"20.5", true, 20},        {"-3", true, -3},         {"+7", true, 7},
        {"12abc", true, 12},      {"2147483647", true, 2147483647},                    {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"-2147483649", false, 0}, {"99999999999999999999", false, 0},
        {"abc", false, 0},        {"", false, 0},            {"-", false, 0},          {".5", false, 0},
    };
    for (const Case& c : ints) {
        int v = -99;
        EXPECT_EQ(LevelWords::readInt(c.word, v), c.good) << '"' << c.word << '"';
        EXPECT_EQ(v, c.good ? c.value : -99) << '"' << c.word << '"';
    }
    struct BoolCase {
        const char* word;
        bool good;
        bool value;
    };
    const BoolCase bools[] = {
        {"1", true, true},  {"0", true, false}, {"2", true, true},   {"-1", true, true},
        {"0.9", true, false}, {"x", false, false}, {"3000000000", false, false},
    };
    for (const BoolCase& c : bools) {
        bool v = false;
        EXPECT_EQ(LevelWords::readBool(c.word, v), c.good) << '"' << c.word << '"';
        if (c.good) {
            EXPECT_EQ(v, c.value) << '"' << c.word << '"';
        }
    }
}

// A locale with a decimal comma must change neither the words written nor the numbers read.
TEST(LevelFormatNumbers, TheUsersLocaleChangesNothing)
{
    // Builds a German locale, which uses a decimal comma, in a scratch folder and points LOCPATH
    // at it. The test is skipped when `localedef` is missing or the locale does not load.
    const std::string dir = testing_support::makeScratchDir("locale");
    const std::string command = "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "no locale with a decimal comma can be made here";
    setenv("LOCPATH", dir.c_str(), 1);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "the made locale does not load";
    char probe[32];
    std::snprintf(probe, sizeof probe, "%f", 1.5);
    // Proves that printf now writes a comma, so the checks below really run under that locale.
    ASSERT_STREQ(probe, "1,500000") << "the locale is not in force";

    EXPECT_EQ(LevelWords::formatFloat(400.5f), "400.500000");
    float v = 0.0f;
    EXPECT_TRUE(LevelWords::readFloat("400.500000", v));
    EXPECT_EQ(v, 400.5f);
    // The comma still ends the number, so "1,5" reads as 1, just as it does in the C locale.
    EXPECT_TRUE(LevelWords::readFloat("1,5", v));
    EXPECT_EQ(v, 1.0f);

    // Restores the C locale and the environment so that later tests run unaffected.
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}

// A space becomes "&", and "&", "%" and control bytes become %XX. A lone space is "%20" because a
// lone "&" stands for the empty text. Bytes above ASCII pass through unchanged.
TEST(LevelFormatTexts, EveryTextIsOneWordThatReadsBackExactly)
{
    struct Case {
        const char* text;
        const char* word;
    };
    const Case cases[] = {
        {"Hello world", "Hello&world"},
        {"A&B", "A%26B"},
        {"&", "%26"},
        {"", "&"},
        {" ", "%20"},
        {"  ", "&&"},
        {"a   b", "a&&&b"},
        {"Plain", "Plain"},
        {" lead and trail ", "&lead&and&trail&"},
        {"100% sure", "100%25&sure"},
        {"%26", "%2526"},
        {"tab\there", "tab%09here"},
        {"two\nlines\r", "two%0Alines%0D"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
    };
    for (const Case& c : cases) {
        const std::string word = LevelWords::escapeText(c.text);
        EXPECT_EQ(word, c.word) << '"' << c.text << '"';
        // After a tag, the escaped text must still be exactly one word, whatever spaces or line
        // breaks it held.
        EXPECT_EQ(QM::Line("D " + word).words.size(), 2u) << '"' << c.text << '"';
        EXPECT_EQ(LevelWords::unescapeText(word), c.text) << '"' << c.text << '"';
    }
}

// Decoding is lenient: a "%" not followed by two hex digits is kept as written, and "%41" still
// decodes to "A".
TEST(LevelFormatTexts, FilesWrittenBeforeReadAsTheyAlwaysDid)
{
    struct Case {
        const char* word;
        const char* text;
    };
    // "&" is a space; a "%" without two hex digits after it is itself.
    const Case cases[] = {
        {"Hello&world", "Hello world"}, {"&", ""}, {"&&", "  "}, {"50%", "50%"},
        {"%zz", "%zz"},                 {"%4", "%4"}, {"%41b", "Ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelWords::unescapeText(c.word), c.text) << c.word;
}

// Tags match exactly and case-sensitively. An unknown tag gives Skip, so the line is ignored. A
// known tag with too few words gives Wrong, and so does a number that is not finite.
TEST(LevelFormatLines, TagsAreExactAndEachHasItsMinimumWordCount)
{
    struct Case {
        const char* line;
        Kind kind;
    };
    const Case cases[] = {
        {"", Kind::Skip},
        {"   \t  ", Kind::Skip},
        {"PLYX 1 2", Kind::Skip},
        {"ply 1 2", Kind::Skip},
        {"PL 1 2", Kind::Skip},
        {"X", Kind::Skip},
        {"PLY 1 2 3", Kind::Item},
        {"PLY 5", Kind::Wrong},
        {"PLY", Kind::Wrong},
        {"CAM 0 0 1920", Kind::Wrong},
        {"CAM 0 0 1920 1080", Kind::Item},
        {"FE", Kind::Wrong},
        {"FE 2000", Kind::Item},
        {"G 1", Kind::Wrong},
        {"G 1 2", Kind::Item},
        {"E 1 2 3 4", Kind::Wrong},
        {"E 1 2 3 4 5", Kind::Item},
        {"LE 1 2 3", Kind::Wrong},
        {"LE 1 2 3 4", Kind::Item},
        {"D 0 0 10 10 20 15 a b", Kind::Wrong},
        {"D 0 0 10 10 20 15 a b 1", Kind::Item},
        {"N 0 0 1", Kind::Wrong},
        {"N 0 0 1 0", Kind::Item},
        {"BG p.png 0 0 1 1", Kind::Wrong},
        {"BG p.png 0 0 1 1 0", Kind::Item},
        {"SF 0 0 100", Kind::Wrong},
        {"SF 0 0 100 0", Kind::Item},
        {"B p 1 0 0 10 10 0 1 0.5 0", Kind::Wrong},
        {"B p 1 0 0 10 10 0 1 0.5 0 -1", Kind::Item},
        {"C p 1 0 0 10 10 0 1 0.5 0", Kind::Wrong},
        {"C p 1 0 0 10 10 0 1 0.5 0 -1", Kind::Item},
        {"L 0 0 1 1 1 100 1 -1 0 0", Kind::Wrong},
        {"L 0 0 1 1 1 100 1 -1 0 0 1", Kind::Item},
        {"PLY nan 0", Kind::Wrong},
        {"SF 0 0 inf 0", Kind::Wrong},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse(c.line).kind, c.kind) << '"' << c.line << '"';
    const LevelFormat::Parsed ply = parse("PLY 1 2 3");
    ASSERT_EQ(ply.kind, Kind::Item);
    // The first two numbers become the centre; the third word is surplus and is never read.
    EXPECT_EQ(std::get<PlayerItem>(ply.item).centre, QM::Vec2(1.0f, 2.0f));
}

// An N type of 4 or -1 is refused while 0 and 3 are accepted. A bad number in an extra SF point
// pair makes the whole line wrong.
TEST(LevelFormatLines, BadNumbersAndUnknownFiguresAreWrongData)
{
    const char* wrong[] = {
        "PLY abc 2",
        "PLY 1 x2",
        "FE 1e39",
        "D 0 0 10 10 20.5x 3000000000 a b 1",
        "D 0 0 10 10 x 15 a b 1",
        "N 0 0 4 0",
        "N 0 0 -1 0",
        "N 0 0 2 yes",
        "B p maybe 0 0 10 10 0 1 0.5 0 -1",
        "L 0 0 1 1 1 100 1 -1 0 0 on",
        "SF 0 0 100 0 x 5",
    };
    for (const char* line : wrong)
        EXPECT_EQ(parse(line).kind, Kind::Wrong) << '"' << line << '"';

    // Surplus words and a lone last word are never read, so they cannot make a line wrong.
    EXPECT_EQ(parse("PLY 1 2 junk").kind, Kind::Item);
    // An SF line with one word past its last complete pair reads that word as no point.
    EXPECT_EQ(parse("SF 0 0 100 0 junk").kind, Kind::Item);
    EXPECT_EQ(parse("N 0 0 3 0 junk").kind, Kind::Item);
}

// An SF line takes its points from each complete pair of numbers after the tag, and a leftover odd
// word is dropped.
TEST(LevelFormatLines, WordsBecomeTheirFields)
{
    {
        const auto p = parse("SF 0 0 100 0");
        EXPECT_EQ(std::get<SurfaceItem>(p.item).points.size(), 2u);
    }
    {
        const auto p = parse("SF 0 0 100 0 200 50");
        const auto& points = std::get<SurfaceItem>(p.item).points;
        ASSERT_EQ(points.size(), 3u);
        EXPECT_EQ(points[2], QM::Vec2(200.0f, 50.0f));
    }
    {
        const auto p = parse("SF 0 0 100 0 200");
        EXPECT_EQ(std::get<SurfaceItem>(p.item).points.size(), 2u);
    }
    {
        struct Case {
            const char* word;
            bool invert;
        };
        // The invert word is read as a bool, so any nonzero integer, including 2 and -1, means
        // true.
        for (const Case& c : {Case{"2", true}, Case{"-1", true}, Case{"0", false}, Case{"1", true}}) {
            const auto p = parse(std::string("N 10 20 3 ") + c.word);
            ASSERT_EQ(p.kind, Kind::Item) << c.word;
            const NPCItem& n = std::get<NPCItem>(p.item);
            EXPECT_EQ(n.invert, c.invert) << c.word;
            EXPECT_EQ(n.type, 3);
            EXPECT_EQ(n.topLeft, QM::Vec2(10.0f, 20.0f));
        }
    }
    {
        // A D line holds an area of four floats, two int sizes, an escaped title and text ("&"
        // alone decodes to empty), then the delay.
        const auto p = parse("D 1 2 3 4 20 15 Hello&world & 0.5");
        const DialogItem& d = std::get<DialogItem>(p.item);
        EXPECT_EQ(d.area, QM::Rect(1, 2, 3, 4));
        EXPECT_EQ(d.titleSize, 20);
        EXPECT_EQ(d.textSize, 15);
        EXPECT_EQ(d.title, "Hello world");
        EXPECT_EQ(d.text, "");
        EXPECT_EQ(d.delay, 0.5f);
    }
    {
        // B word order: path, dynamic flag, rect, angle, density, friction, rotation fix, delay. A
        // dynamic flag of 2 reads as true.
        const auto p = parse("B Editor/Boxes/a.png 2 1 2 3 4 0.5 1 0.25 -1 -1");
        const PropItem& b = std::get<BoxItem>(p.item).prop;
        EXPECT_EQ(b.path, "Editor/Boxes/a.png");
        EXPECT_TRUE(b.isDynamic);
        EXPECT_EQ(b.rect, QM::Rect(1, 2, 3, 4));
        EXPECT_EQ(b.angle, 0.5f);
        EXPECT_EQ(b.density, 1.0f);
        EXPECT_EQ(b.friction, 0.25f);
        EXPECT_TRUE(b.rotationFix);
        EXPECT_EQ(b.delay, -1.0f);
        // A C line shares the B layout; only its tag makes it a circle.
        EXPECT_TRUE(std::holds_alternative<CircleItem>(parse("C Editor/Circles/a.png 0 1 2 3 4 0.5 1 0.25 0 -1").item));
    }
    {
        // L word order: position, red, green, blue (alpha is set to 1), intensity, hardness, delay
        // on, delay off, delay speed, first-on flag.
        const auto p = parse("L 5 6 0.1 0.2 0.3 150 0.5 1 2 0.5 0");
        const LightItem& l = std::get<LightItem>(p.item);
        EXPECT_EQ(l.position, QM::Vec2(5, 6));
        EXPECT_EQ(l.colour, QM::Color(0.1f, 0.2f, 0.3f, 1.0f));
        EXPECT_EQ(l.intensity, 150.0f);
        EXPECT_EQ(l.hardness, 0.5f);
        EXPECT_EQ(l.delayOn, 1.0f);
        EXPECT_EQ(l.delayOff, 2.0f);
        EXPECT_EQ(l.delaySpeed, 0.5f);
        EXPECT_FALSE(l.delayFirstOn);
    }
}

// The writer's order and blank lines, with no module behind it.
TEST(LevelFormatFile, SectionsAndBlankLines)
{
    // With only the four fixed items set, the writer emits them in this order followed by a blank
    // line. `render` ends every line with CRLF.
    LevelContents c;
    c.player.centre = QM::Vec2(400, 840);
    c.cameraArea.area = QM::Rect(0, 0, 1920, 1080);
    c.fallEdge.y = 2000;
    c.gate.centre = QM::Vec2(1000, 800);
    EXPECT_EQ(QM::TextFileManager::render(LevelFormat::writeLines(c)),
              "PLY 400.000000 840.000000\r\n"
              "CAM 0.000000 0.000000 1920.000000 1080.000000\r\n"
              "FE 2000.000000\r\n"
              "G 1000.000000 800.000000\r\n"
              "\r\n");

    // Every ground line removed, numbers still in use: the blank line stays, no SF line.
    c.surfaceCount = 2;
    // The aggregate fields are top-left, type and invert, in that order, matching the N line's
    // words as the expected text shows.
    c.npcs.push_back(NPCItem{QM::Vec2(1, 2), 0, true});
    c.lights.push_back(LightItem{QM::Vec2(3, 4), QM::Color(1, 0.5f, 0, 1), 100, 1, -1, 0, 0.5f, true});
    // Each later section still leaves its blank line when it has no lines, which gives the two
    // blank lines between the N and L lines and the one that ends the file.
    EXPECT_EQ(QM::TextFileManager::render(LevelFormat::writeLines(c)),
              "PLY 400.000000 840.000000\r\n"
              "CAM 0.000000 0.000000 1920.000000 1080.000000\r\n"
              "FE 2000.000000\r\n"
              "G 1000.000000 800.000000\r\n"
              "\r\n"
              "N 1.000000 2.000000 0 1\r\n"
              "\r\n"
              "\r\n"
              "L 3.000000 4.000000 1.000000 0.500000 0.000000 100.000000 1.000000 -1.000000 0.000000 "
              "0.500000 1\r\n"
              "\r\n");
}

// Every tag in the writer's own form: each line reads into its item and writes back as it was.
TEST(LevelFormatFile, EveryTagReadsAndWritesBackUnchanged)
{
    // Each line is already in the writer's own form, with six-decimal floats, plain ints, 0/1
    // flags and escaped texts, so reading it and writing it again must give identical text.
    const char* lines[] = {
        "PLY 400.000000 840.000000",
        "CAM -10.500000 0.000000 3840.000000 2160.000000",
        "FE 2500.000000",
        "G 1000.000000 800.000000",
        "E 300.000000 200.000000 0.785398 -3.141593 500.000000",
        "LE 10.000000 20.000000 0.500000 -1.000000",
        "D 0.000000 0.000000 100.000000 50.000000 20 15 Hello&world & 2.500000",
        "N 12.000000 13.000000 3 1",
        "BG Editor/Backgrounds/sky.png 0.000000 0.000000 1920.000000 1080.000000 0.000000",
        "SF 0.000000 0.000000 100.000000 0.000000 200.000000 50.000000",
        "B Editor/Boxes/crate.png 1 10.000000 20.000000 100.000000 100.000000 0.100000 1.000000 0.500000 0 "
        "-1.000000",
        "C Editor/Circles/ball.png 0 10.000000 20.000000 80.000000 80.000000 0.000000 2.000000 0.300000 1 "
        "0.500000",
        "L 100.000000 200.000000 1.000000 0.500000 0.250000 300.000000 0.800000 1.000000 2.000000 0.500000 0",
    };
    for (const char* text : lines) {
        const LevelFormat::Parsed p = parse(text);
        ASSERT_EQ(p.kind, Kind::Item) << text;
        // Formatting the parsed item must reproduce the input exactly, so any field lost or
        // reordered by either side shows up here.
        EXPECT_EQ(LevelFormat::formatItem(p.item).text, text);
    }
}

} // namespace
