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
    // Reads the whole file; a file that cannot be opened is fatal.
    std::vector<Line>* load(const std::string& path, const std::string& key);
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
    KeyedMap<TextFile> files;
};

} // namespace QM
