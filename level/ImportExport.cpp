/*
 * Implements loading, saving and clearing of the level across its modules. load parses the file
 * line by line with LevelFormat and hands each item to the first module that takes it; save
 * collects every module's contents, checks the image paths and writes them through the
 * TextFileManager entry "map", which lives only for that call. Both report on the panel's labels
 * and restart a stopwatch so that update can later clear the message. askToSaveMap joins
 * isMapEmpty, the replaceable askYesNo and saveMap under a fresh dated name.
 */
#include "level/ImportExport.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <allegro5/allegro.h>
#include <allegro5/allegro_native_dialog.h>

#include "QMALengine/Log.h"
#include "QMALengine/Bitmap.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/LightSystem.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/Stopwatch.h"
#include "QMALengine/TextFileManager.h"
#include "QMALengine/Utilities.h"
#include "level/LevelFormat.h"
#include "level/LevelLimits.h"
#include "level/LevelModule.h"
#include "level/MapNames.h"

namespace {

// The default YesNoQuestion; with ALLEGRO_MESSAGEBOX_YES_NO Allegro returns 1 for Yes, 2 for No
// and 0 when the box is closed, so only Yes counts as Yes.
int askWithNativeBox(const std::string& title, const std::string& heading)
{
    return al_show_native_message_box(al_get_current_display(), title.c_str(), heading.c_str(), "", nullptr,
                                      ALLEGRO_MESSAGEBOX_YES_NO);
}

} // namespace

// The panel's GUISystem belongs to this object but shares the services' input, render context and
// fonts.
ImportExport::ImportExport(const QM::Services& services, std::vector<LevelModule*> modules)
    : services(services),
      modules(std::move(modules)),
      gui(std::make_unique<QM::GUISystem>(services.input, services.renderContext, services.fonts)),
      textFiles(std::make_unique<QM::TextFileManager>()),
      loadStopwatch(std::make_unique<QM::Stopwatch>()),
      rewriteStopwatch(std::make_unique<QM::Stopwatch>()),
      saveStopwatch(std::make_unique<QM::Stopwatch>()),
      askYesNo(askWithNativeBox)
{
}

ImportExport::~ImportExport() = default;

void ImportExport::load(std::string path)
{
    setCursor(ALLEGRO_SYSTEM_MOUSE_CURSOR_BUSY);
    // A level file comes from anyone: one that cannot be read is wrong data, like a bad line.
    const std::vector<QM::Line>* read = textFiles->tryLoad(path, "map");
    // The lines are copied because the "map" entry is destroyed at the end; a failed read gives an
    // empty list, so the loop does nothing.
    const std::vector<QM::Line> lines = read ? *read : std::vector<QM::Line>();
    bool wrongData = !read;
    for (const QM::Line& line : lines) {
        const LevelFormat::Parsed parsed = LevelFormat::parseLine(line.words);
        if (parsed.kind == LevelFormat::Parsed::Kind::Skip)
            continue;
        if (parsed.kind == LevelFormat::Parsed::Kind::Wrong) {
            wrongData = true;
            break;
        }
        // So is an object whose picture cannot be loaded (its module adds nothing).
        const std::size_t refused = services.bitmaps->refusedLoads;
        apply(parsed.item);
        if (services.bitmaps->refusedLoads != refused) {
            wrongData = true;
            break;
        }
    }
    // Restarted for good and bad files alike; update blanks the message 4 s later.
    loadStopwatch->restart();
    loadMessageShown = true;
    // Only a file read whole gets a left-out notice, with the bodies checked as play would build
    // them; a broken one gets an empty notice, since the map is cleared just below.
    const LeftOutNotice::Notice leftOut = wrongData ? LeftOutNotice::Notice() : gatherLeftOut(true);
    leftOutHeading = leftOut.heading;
    leftOutNotice = leftOut.list;
    showLeftOut();
    if (wrongData) {
        // Nothing of a broken file stays in the level.
        clearMap();
        showLoadInfo("Wrong data", QM::Color(1.0f, 0.0f, 0.0f, 1.0f));
    } else {
        showLoadInfo("Loaded", QM::Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    // Only a successful tryLoad made the entry.
    if (read)
        textFiles->destroy("map");
    setCursor(ALLEGRO_SYSTEM_MOUSE_CURSOR_DEFAULT);
}

bool ImportExport::save(std::string path)
{
    setCursor(ALLEGRO_SYSTEM_MOUSE_CURSOR_BUSY);
    const LevelContents contents = collect();
    // An image path is one word of the file: with a blank in it the level would not read back.
    std::vector<std::string> paths;
    for (const BackgroundItem& item : contents.backgrounds)
        paths.push_back(item.path);
    for (const BoxItem& item : contents.boxes)
        paths.push_back(item.prop.path);
    for (const CircleItem& item : contents.circles)
        paths.push_back(item.prop.path);
    for (const std::string& image : paths) {
        // An empty path is refused as well, since it would leave no word at all.
        if (image.find_first_of(" \t\r\n\v\f") != std::string::npos || image.empty()) {
            QM::logError("Image path \"" + image + "\" is not one word; \"" + path + "\" not saved");
            saveMessageShown = true;
            saveStopwatch->restart();
            showSaveInfo("Not saved");
            setCursor(ALLEGRO_SYSTEM_MOUSE_CURSOR_DEFAULT);
            return false;
        }
    }
    // The file on disk is not touched until the whole new text is written beside it.
    textFiles->create(path, "map");
    // saved is false when the write fails; the entry is destroyed in both cases.
    const bool saved = textFiles->save("map", LevelFormat::writeLines(contents));
    textFiles->destroy("map");
    // Either way the outcome shows for a while; a failed save never reads "Saved".
    saveMessageShown = true;
    saveStopwatch->restart();
    showSaveInfo(saved ? "Saved" : "Not saved");
    setCursor(ALLEGRO_SYSTEM_MOUSE_CURSOR_DEFAULT);
    return saved;
}

LevelContents ImportExport::collect() const
{
    LevelContents contents;
    // Each module appends its own objects, so the file's order of objects follows the module
    // order.
    for (const LevelModule* module : modules)
        module->collect(contents);
    return contents;
}

void ImportExport::apply(const LevelItem& item)
{
    // The first module that accepts the item owns it; an item that no module accepts is dropped
    // without notice.
    for (LevelModule* module : modules)
        if (module->apply(item))
            return;
}

void ImportExport::clearMap()
{
    for (LevelModule* module : modules)
        module->clear();
    // Clearing also removes the left-out notice, so the warning colour disappears together with
    // the map it described.
    leftOutHeading.clear();
    leftOutNotice.clear();
    showLeftOut();
}

LeftOutNotice::Notice ImportExport::gatherLeftOut(bool checkBodies) const
{
    std::vector<std::string> counts, reasons;
    for (const LevelModule* module : modules) {
        const std::string part = module->leftOut();
        if (!part.empty())
            counts.push_back(part);
        for (const std::string& reason : module->leftOutWhy())
            reasons.push_back(reason);
    }
    if (checkBodies) {
        const LeftOutNotice::BodyCheck check = LeftOutNotice::checkBodies(collect());
        const auto add = [&](const QM::PhysicsWorld::BodiesLeftOut& kind, const char* one, const char* many) {
            // Only kinds with bodies past the limit add a count; reasons are added in every case,
            // from whatever bodyReasons returns.
            if (kind.pastCount > 0)
                counts.push_back(LevelLimits::counted(kind.pastCount, one, many));
            for (const std::string& reason : LeftOutNotice::bodyReasons(kind, one, many))
                reasons.push_back(reason);
        };
        add(check.boxes, "box", "boxes");
        add(check.discs, "disc", "discs");
    }
    return LeftOutNotice::make(counts, reasons);
}

bool ImportExport::isMapEmpty() const
{
    // With no modules at all the map counts as empty.
    for (const LevelModule* module : modules)
        if (!module->isEmpty())
            return false;
    return true;
}

bool ImportExport::askToSaveMap()
{
    if (isMapEmpty())
        return true;
    // No or a closed box returns true: the caller may drop the map unsaved.
    if (askYesNo("Unsaved Map", "Do you want to save current map?") != 1)
        return true;
    const std::string name =
        std::string(mapnames::folder) + "Map_" + QM::dateString() + "_" + QM::timeString() + ".txt";
    return saveMap(mapnames::unusedName(name, [](const std::string& candidate) {
        // A name that cannot be looked at counts as free: the save then fails and says so.
        std::error_code error;
        // The error_code overload returns false on error instead of throwing.
        return std::filesystem::exists(candidate, error);
    }));
}

bool ImportExport::saveMap(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(mapnames::folder, error);
    // A folder that cannot be made is only logged; save still runs and reports its own failure.
    if (error)
        QM::logError("Cannot make the folder \"" + std::string(mapnames::folder) + "\": " + error.message());
    return save(path);
}

void ImportExport::showLoadInfo(const std::string& text, const QM::Color& colour)
{
    loadInfo = text;
    loadInfoColour = colour;
    // Before buildPanel the label is missing; loadInfo and its colour keep the outcome so
    // buildPanel can show it later.
    if (QM::TextLabel* label = gui->labels.find("load_info")) {
        label->colour = colour;
        gui->setTextLabelText("load_info", text);
    }
}

void ImportExport::showSaveInfo(const std::string& text)
{
    saveInfo = text;
    if (gui->labels.contains("save_info"))
        gui->setTextLabelText("save_info", text);
}

void ImportExport::setCursor(int cursor) const
{
    // Without a display (as in tests) the cursor is left alone.
    if (services.display && services.display->display)
        al_set_system_mouse_cursor(services.display->display, static_cast<ALLEGRO_SYSTEM_MOUSE_CURSOR>(cursor));
}
