/*
 * Reads text files into lines held under keys and writes them back. read checks the file kind and
 * every size limit while splitting the bytes on newlines. store adds key replacement and a choice
 * between fatalError and reporting the problem. save replaces the held lines and writes through a
 * temporary file renamed over the target, so a failed write leaves the old file whole.
 */
#include "QMALengine/TextFileManager.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "QMALengine/Log.h"

namespace QM {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

} // namespace

std::string TextFileManager::read(const std::string& path, TextFile& file)
{
    namespace fs = std::filesystem;
    // Only a regular file: a folder holds no lines, and a device or a pipe (/dev/zero) may never end.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::is_regular_file(status))
        return "File path " + quoted(path) + " not found";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "File path " + quoted(path) + " not found";
    // In pieces, up to one byte past the limit: the size on disk may change while it is read.
    std::string bytes;
    char piece[1 << 16];
    // Reading stops once the held bytes pass maxFileBytes, at most one 64 KiB piece beyond it; a
    // file of exactly the limit is accepted.
    while (bytes.size() <= maxFileBytes && in.read(piece, sizeof piece).gcount() > 0)
        bytes.append(piece, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > maxFileBytes)
        return "File path " + quoted(path) + " is larger than " + std::to_string(maxFileBytes) + " bytes; not read";

    // When a limit below fails, the lines read so far stay in file; store then discards that file.
    file.path = path;
    std::size_t words = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        // A last line without a newline is still read; a trailing newline adds no empty line,
        // since start then equals the size.
        const bool last = end == std::string::npos;
        if (last)
            end = bytes.size();
        // Checked before adding, so exactly maxLines lines are allowed.
        if (file.lines.size() == maxLines)
            return "File path " + quoted(path) + " has more than " + std::to_string(maxLines) + " lines; not read";
        // Either line end is read; a carriage return never stays in a line's text.
        std::string text;
        text.reserve(end - start);
        for (std::size_t i = start; i < end; ++i)
            if (bytes[i] != '\r')
                text += bytes[i];
        // An over-long line is built from an empty string and given its text afterwards, and it
        // adds nothing to the word count.
        if (text.size() > maxLineBytes) {
            logError("Line " + std::to_string(file.lines.size() + 1) + " of " + quoted(path) + " is longer than " +
                     std::to_string(maxLineBytes) + " bytes; its words are not read");
            file.lines.emplace_back("");
            file.lines.back().text = std::move(text);
        } else {
            file.lines.emplace_back(text);
            words += file.lines.back().words.size();
            if (words > maxWords)
                return "File path " + quoted(path) + " has more than " + std::to_string(maxWords) +
                       " words; not read";
        }
        start = end + 1;
    }
    return "";
}

std::vector<Line>* TextFileManager::load(const std::string& path, const std::string& key)
{
    return store(path, key, true, nullptr);
}

std::vector<Line>* TextFileManager::tryLoad(const std::string& path, const std::string& key, std::string* problem)
{
    return store(path, key, false, problem);
}

std::vector<Line>* TextFileManager::store(const std::string& path, const std::string& key, bool fatal,
                                          std::string* problemOut)
{
    if (files.contains(key)) {
        logInfo("TextFile with key " + quoted(key) + " remade");
        // The old entry goes before reading, so a failed reload leaves the key unset rather than
        // holding the old file.
        destroy(key);
    }
    auto file = std::make_unique<TextFile>();
    const std::string problem = read(path, *file);
    if (!problem.empty()) {
        if (fatal)
            fatalError(problem);
        // Problems that are not fatal go to the caller's string when one is given, otherwise to
        // the log.
        if (problemOut)
            *problemOut = problem;
        else
            logError(problem);
        return nullptr;
    }
    // The address is taken before the move; the lines stay in the same heap TextFile, so it stays
    // valid once the store holds it.
    std::vector<Line>* lines = &file->lines;
    files.insert(key, std::move(file));
    return lines;
}

void TextFileManager::create(const std::string& path, const std::string& key)
{
    if (files.contains(key)) {
        logInfo("TextFile with key " + quoted(key) + " remade");
        destroy(key);
    }
    auto file = std::make_unique<TextFile>();
    file->path = path;
    files.insert(key, std::move(file));
}

TextFile& TextFileManager::get(const std::string& key)
{
    TextFile* file = files.find(key);
    if (!file)
        fatalError("File key " + quoted(key) + " not found");
    return *file;
}

bool TextFileManager::has(const std::string& key) const { return files.contains(key); }

std::string TextFileManager::render(const std::vector<Line>& lines)
{
    std::string text;
    for (const Line& line : lines) {
        text += line.text;
        // Every line ends in CRLF, the last included; read strips the CR, so a save and reload
        // keep each line's text.
        text += "\r\n";
    }
    return text;
}

bool TextFileManager::writeWhole(const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".saving";
    {
        std::FILE* out = std::fopen(temporary.c_str(), "wb");
        if (!out) {
            logError("File path " + quoted(path) + " could not be written");
            return false;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
        // fsync forces the bytes to disk before the rename, so a crash cannot leave a renamed but
        // partial file.
        const bool flushed = std::fflush(out) == 0 && fsync(fileno(out)) == 0;
        const bool closed = std::fclose(out) == 0;
        if (!written || !flushed || !closed) {
            std::remove(temporary.c_str());
            logError("File path " + quoted(path) + " could not be written");
            return false;
        }
    }
    // On POSIX, rename replaces the target in one step, so readers see either the old file or the
    // new one.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        logError("File path " + quoted(path) + " could not be written");
        return false;
    }
    return true;
}

bool TextFileManager::save(const std::string& key, const std::vector<Line>& lines)
{
    TextFile& file = get(key);
    // The held lines are replaced even if the write then fails.
    file.lines = lines;
    return writeWhole(file.path, render(file.lines));
}

void TextFileManager::destroy(const std::string& key)
{
    if (!files.take(key))
        logInfo("TextFile with key " + quoted(key) + " not found to destroy");
}

} // namespace QM
