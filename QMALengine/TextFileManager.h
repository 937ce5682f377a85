#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/KeyedMap.h"
#include "QMALengine/TextFile.h"

namespace QM {

// Keyed store of text files. Files are written with CR LF line ends and read with either.
// Entries are kept in insertion order (KeyedMap), like every store.
class TextFileManager {
public:
    // What a read takes in (files may come from anyone): a file larger than maxFileBytes, or with
    // more than maxLines lines or maxWords words, is not read. A line longer than maxLineBytes
    // keeps its text (a rewrite writes it back) but is not split into words, with an ERROR line:
    // a reader sees it as blank. Within these a file costs at most a few hundred MB in memory.
    static constexpr std::size_t maxFileBytes = 64u << 20;
    static constexpr std::size_t maxLineBytes = 1u << 20;
    static constexpr std::size_t maxLines = 1000000;
    static constexpr std::size_t maxWords = 4000000;

    // Reads the whole file; a file that cannot be read (missing, no regular file, beyond the
    // limits) is fatal: for the game's own files.
    std::vector<Line>* load(const std::string& path, const std::string& key);
    // As load, but a file that cannot be read gives nullptr and no record: for files from outside.
    // Why is written as an ERROR line, or into *problem when the caller says it in its own line.
    std::vector<Line>* tryLoad(const std::string& path, const std::string& key, std::string* problem = nullptr);
    // Registers an empty file under the key. The disk is not touched until save, so a file that
    // is being replaced stays whole until its new text is safely written.
    void create(const std::string& path, const std::string& key);
    TextFile& get(const std::string& key);
    bool has(const std::string& key) const;
    // Replaces the record's lines and writes the file: into a temporary file beside it, flushed,
    // then renamed over it. Returns false (with an ERROR line) when the file could not be written;
    // the old file is then left as it was.
    bool save(const std::string& key, const std::vector<Line>& lines);
    void destroy(const std::string& key);

    // The text of the lines as written to disk.
    static std::string render(const std::vector<Line>& lines);
    // Writes text to path through a temporary file and a rename.
    static bool writeWhole(const std::string& path, const std::string& text);

private:
    // The file's lines, or the reason it cannot be read (empty on success).
    static std::string read(const std::string& path, TextFile& file);
    std::vector<Line>* store(const std::string& path, const std::string& key, bool fatal, std::string* problem);
    KeyedMap<TextFile> files;
};

} // namespace QM
