/*
 * Returns why a typed image path is refused, or an empty text when it is accepted; each check
 * returns at its first failure.
 */
#include "props/ImagePath.h"

std::string ImagePath::refusal(const std::string& typed)
{
    if (typed.empty())
        return "No path";
    for (char c : typed)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')
            return "No spaces in a path";
    if (typed[0] == '/' || typed[0] == '\\' || (typed.size() > 1 && typed[1] == ':'))
        return "Path not allowed";
    // Every part between separators, either kind, is checked for a step up.
    std::size_t start = 0;
    // A trailing separator leaves an empty last part, which is still visited; after it start
    // passes the size and the loop ends. For example, "a/.." splits into "a" and "..", and the
    // second is refused.
    while (start <= typed.size()) {
        std::size_t end = typed.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = typed.size();
        if (typed.compare(start, end - start, "..") == 0)
            return "Path not allowed";
        start = end + 1;
    }
    return "";
}
