// The pack reader and the unlock rewrite: the input is a pack file, named by a pack list. The
// first levels of the pack and its last are unlocked in turn; after each unlock the pack file must
// read back with the same levels in the same order, that level and every one unlocked before it
// open, and the others as they were. Any difference, crash or sanitizer report is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QMALengine/Log.h"
#include "QMALengine/TextFileManager.h"
#include "game/LevelPacks.h"

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

const std::string& folder()
{
    static const std::string dir = [] {
        const std::string d = (std::filesystem::temp_directory_path() /
                               ("vokra-fuzz-packs-" + std::to_string(static_cast<long>(::getpid()))))
                                  .string();
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

void write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool sameLevels(const LevelPack& a, const LevelPack& b)
{
    if (a.levels.size() != b.levels.size())
        return false;
    for (std::size_t i = 0; i < a.levels.size(); ++i)
        if (a.levels[i].path != b.levels[i].path || a.levels[i].name != b.levels[i].name)
            return false;
    return true;
}

// The levels unlocked for one input: the first ones (the game unlocks levels 1 to 4 of its
// five) and the last, whose line ends the file. Each unlock rewrites and reads back the whole
// file, so unlocking every level of a long input would cost the square of its length for little
// more coverage.
std::vector<std::size_t> unlockOrder(std::size_t levels)
{
    constexpr std::size_t firstOnes = 6;
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < levels && k < firstOnes; ++k)
        order.push_back(k);
    if (levels > firstOnes)
        order.push_back(levels - 1);
    return order;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A fatal error would end the process as an exit: make it a crash the fuzzer reports.
    QM::setFatalHandler([](const std::string& heading, const std::string& text) {
        std::fprintf(stderr, "fatal error: %s: %s\n", heading.c_str(), text.c_str());
        std::abort();
    });
    // The ERROR lines of malformed input would fill the output of a long run.
    if (!std::getenv("VOKRA_FUZZ_LOG"))
        std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string packPath = folder() + "/pack.txt";
    const std::string listPath = folder() + "/packs.txt";
    write(packPath, std::string(reinterpret_cast<const char*>(data), size));
    write(listPath, packPath + " Fuzzed_pack\n");
    QM::TextFileManager files;
    std::vector<LevelPack> packs = LevelPacks::read(files, listPath);
    if (packs.size() != 1)
        fail("the one pack of the list was not read");
    LevelPack& pack = packs[0];
    std::vector<bool> open;
    for (const Level& level : pack.levels)
        open.push_back(level.unlocked);
    for (std::size_t k : unlockOrder(pack.levels.size())) {
        if (!LevelPacks::unlock(files, pack, k))
            fail("level " + std::to_string(k) + " was not unlocked in the file");
        open[k] = true;
        const std::vector<LevelPack> again = LevelPacks::read(files, listPath);
        if (again.size() != 1 || !sameLevels(again[0], pack))
            fail("after unlocking level " + std::to_string(k) + " the pack reads back with other levels");
        for (std::size_t i = 0; i < open.size(); ++i)
            if (again[0].levels[i].unlocked != open[i])
                fail("after unlocking level " + std::to_string(k) + " level " + std::to_string(i) +
                     " reads back " + (open[i] ? "locked" : "unlocked"));
    }
    if (files.has("pack") || files.has("packs_info"))
        fail("a read or an unlock left its file in the store");
    return 0;
}
