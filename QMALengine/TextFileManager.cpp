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

std::vector<Line>* TextFileManager::load(const std::string& path, const std::string& key)
{
    if (files.contains(key)) {
        logInfo("TextFile with key " + quoted(key) + " remade");
        destroy(key);
    }
    // A folder opens for reading here but holds no lines: it is no file either.
    std::error_code error;
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path, error))
        fatalError("File path " + quoted(path) + " not found");
    auto file = std::make_unique<TextFile>();
    file->path = path;
    std::string raw;
    while (std::getline(in, raw)) {
        // Either line end is read; a carriage return never stays in a line's text.
        std::string text;
        text.reserve(raw.size());
        for (char c : raw)
            if (c != '\r')
                text += c;
        file->lines.emplace_back(text);
    }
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
        const bool flushed = std::fflush(out) == 0 && fsync(fileno(out)) == 0;
        const bool closed = std::fclose(out) == 0;
        if (!written || !flushed || !closed) {
            std::remove(temporary.c_str());
            logError("File path " + quoted(path) + " could not be written");
            return false;
        }
    }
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
    file.lines = lines;
    return writeWhole(file.path, render(file.lines));
}

void TextFileManager::destroy(const std::string& key)
{
    if (!files.take(key))
        logInfo("TextFile with key " + quoted(key) + " not found to destroy");
}

} // namespace QM
