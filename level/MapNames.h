#pragma once

#include <functional>
#include <string>

// The names under which the editor reads and writes maps: always files directly inside the maps
// folder.
namespace mapnames {

// Where the maps made in the editor live.
constexpr const char* folder = "Editor/Levels/";

// A typed name that stays inside the maps folder: not empty, no path separator ('/' or '\'),
// no "..".
bool isPlainName(const std::string& name);

// path itself when taken(path) is false, else path with "_2", "_3", ... put before its ".txt"
// (or at its end when it has none): the first that is not taken.
std::string unusedName(const std::string& path, const std::function<bool(const std::string&)>& taken);

} // namespace mapnames
