/*
 * Keeps a typed map name to one plain file name, and finds a free path by trying "_2", "_3" and so
 * on before a ".txt" ending until the caller's taken test returns false.
 */
#include "level/MapNames.h"

namespace mapnames {

bool isPlainName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

std::string unusedName(const std::string& path, const std::function<bool(const std::string&)>& taken)
{
    if (!taken(path))
        return path;
    const std::string extension = ".txt";
    const bool hasExtension = path.size() >= extension.size() &&
                              path.compare(path.size() - extension.size(), extension.size(), extension) == 0;
    const std::string stem = hasExtension ? path.substr(0, path.size() - extension.size()) : path;
    const std::string tail = hasExtension ? extension : "";
    // The loop has no upper bound and ends only when taken returns false. With "a.txt" and
    // "a_2.txt" taken, it returns "a_3.txt".
    for (int n = 2;; ++n) {
        const std::string candidate = stem + "_" + std::to_string(n) + tail;
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace mapnames
