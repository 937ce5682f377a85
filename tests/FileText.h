#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// A whole file as bytes (empty when it cannot be read).
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes text as it is, without line-end translation.
inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

} // namespace testing_support
