// The level-file line reader: every line of the input is read as a level line; a line that reads
// as an object is written, read back and written again, and both writes must be the same text
// naming the same kind of object. Any difference, crash or sanitizer report is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "QMALengine/Line.h"
#include "level/LevelFormat.h"

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& first, const std::string& second)
{
    std::fprintf(stderr, "%s\n  first:  \"%s\"\n  second: \"%s\"\n", what.c_str(), first.c_str(), second.c_str());
    std::abort();
}

void checkLine(const std::string& text)
{
    const QM::Line line(text);
    const LevelFormat::Parsed parsed = LevelFormat::parseLine(line.words);
    if (parsed.kind != LevelFormat::Parsed::Kind::Item)
        return;
    const QM::Line written = LevelFormat::formatItem(parsed.item);
    const LevelFormat::Parsed again = LevelFormat::parseLine(QM::Line(written.text).words);
    if (again.kind != LevelFormat::Parsed::Kind::Item)
        fail("a written line does not read back", text, written.text);
    if (again.item.index() != parsed.item.index())
        fail("a written line reads back as another kind of object", text, written.text);
    const QM::Line rewritten = LevelFormat::formatItem(again.item);
    if (rewritten.text != written.text)
        fail("writing what was read back changes the line", written.text, rewritten.text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        checkLine(input.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}
