#include "props/ImagePath.h"

#include <filesystem>
#include <system_error>

#include <allegro5/allegro.h>

#include "QMALengine/Bitmap.h"
#include "QMALengine/Log.h"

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

std::unique_ptr<QM::Bitmap> ImagePath::read(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    ALLEGRO_BITMAP* image = nullptr;
    // A folder or a device is never opened: al_load_bitmap would block on a pipe or read forever.
    if (!error && std::filesystem::is_regular_file(status)) {
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (!error && size <= maxBytes)
            image = al_load_bitmap(path.c_str());
    }
    if (!image) {
        QM::logInfo("Bitmap path \"" + path + "\" is no image that can be read");
        return nullptr;
    }
    const QM::Rect whole(0.0f, 0.0f, static_cast<float>(al_get_bitmap_width(image)),
                         static_cast<float>(al_get_bitmap_height(image)));
    return std::make_unique<QM::Bitmap>(image, whole, whole, path);
}
