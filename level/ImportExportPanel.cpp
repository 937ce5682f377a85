// The editor's Import/Export tab: a new map, a map loaded by name and the map saved by name, all
// inside the maps folder.

#include "level/ImportExport.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <allegro5/allegro_font.h>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/Stopwatch.h"
#include "QMALengine/TextInput.h"
#include "QMALengine/TextLabel.h"
#include "level/MapNames.h"
#include "level/NoticeLook.h"

namespace {

const QM::Color white(1.0f, 1.0f, 1.0f, 1.0f);
// Widgets rest at this alpha; hovered buttons and the input being typed into show at 1.
constexpr float restAlpha = 0.7f;
// s of real time a message or a pending REWRITE stays.
constexpr float messageSeconds = 4.0f;

const char* const buttonKeys[] = {"new", "set_load_path", "load", "set_save_path", "save"};
const char* const labelKeys[] = {"load_path_info", "is_load_path", "load_info", "save_path_info", "save_info",
                                  "left_out_info", "left_out"};
// What the loaded file held past the level limits stays in this colour until the map is cleared.
const QM::Color leftOutColour(1.0f, 0.6f, 0.2f, 1.0f);
const char* const inputKeys[] = {"load_path", "save_path"};

// What a typed name in the maps folder is on disk.
enum class NameState { Refused, Missing, Map };

NameState lookUp(const std::string& name)
{
    if (!mapnames::isPlainName(name))
        return NameState::Refused;
    const std::string path = mapnames::folder + name;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return NameState::Missing;
    if (status.type() != std::filesystem::file_type::regular)
        return NameState::Refused;
    // A map that cannot be read is no map to load or to keep.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return NameState::Refused;
    std::fclose(file);
    return NameState::Map;
}

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

} // namespace

void ImportExport::buildPanel(const QM::Rect& panel)
{
    panelRect = panel;
    const float x = panel.x;
    const float y = panel.y;
    const float w = panel.w;
    const float h = panel.h;
    // Each widget's centre lies 27.5 design units below the top of its row; a row is h / 16.
    auto row = [&](float fraction) { return y + h * fraction + 27.5f; };
    auto enter = [this](std::string key) { gui->fadeTo(key, 1.0f); };
    auto leave = [this](std::string key) { gui->fadeTo(key, restAlpha); };
    const QM::Bitmap* buttonImage = services.bitmaps->get("button_g");
    const QM::Bitmap* inputImage = services.bitmaps->get("button");

    gui->setNextButtonsFont("font", 12, white);
    separators.push_back(0.0f);
    gui->createButton(buttonImage, QM::Rect(x + w * 0.5f, row(0.0625f), 350.0f, 55.0f), "new", true)
        .setOnClick([this](std::string) { onNewClick(); })
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave);
    separators.push_back(h * 0.1875f);

    gui->createTextLabel(QM::Rect(x + w * 0.5f, row(0.25f), w, 40.0f), "font", 10, white, mapnames::folder,
                         "load_path_info", QM::Margins());
    gui->createButton(buttonImage, QM::Rect(x + 50.0f, row(0.3125f), 100.0f, 55.0f), "set_load_path", true)
        .setOnClick([this](std::string) { onSetPathClick("load_path"); })
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave);
    gui->createTextInput(QM::Rect(x + w * 0.5f + 50.0f, row(0.3125f), w - 100.0f, 55.0f), 1, 30, "font", 8, white,
                         inputImage, "load_path", false, "", true, QM::Margins())
        .setOnClick([this](std::string) { startEditing("load_path"); })
        .setOnHoverLeave([this](std::string) { onPathEnter("load_path"); });
    gui->createTextLabel(QM::Rect(x + w * 0.5f, row(0.375f), w, 40.0f), "font", 10, white, "", "is_load_path",
                         QM::Margins());
    gui->createButton(buttonImage, QM::Rect(x + w * 0.5f, row(0.4375f), 350.0f, 55.0f), "load", true)
        .setOnClick([this](std::string) { onLoadClick(); })
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave);
    gui->createTextLabel(QM::Rect(x + w * 0.5f, row(0.5f), w, 40.0f), "font", 10, white, "", "load_info",
                         QM::Margins());
    separators.push_back(h * 0.5625f);

    gui->createTextLabel(QM::Rect(x + w * 0.5f, row(0.625f), w, 40.0f), "font", 9, white, "Save as:",
                         "save_path_info", QM::Margins());
    gui->createButton(buttonImage, QM::Rect(x + 50.0f, row(0.6875f), 100.0f, 55.0f), "set_save_path", true)
        .setOnClick([this](std::string) { onSetPathClick("save_path"); })
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave);
    gui->createTextInput(QM::Rect(x + w * 0.5f + 50.0f, row(0.6875f), w - 100.0f, 55.0f), 1, 30, "font", 8, white,
                         inputImage, "save_path", false, "", true, QM::Margins())
        .setOnClick([this](std::string) { startEditing("save_path"); })
        .setOnHoverLeave([this](std::string) { onPathEnter("save_path"); });
    gui->createButton(buttonImage, QM::Rect(x + w * 0.5f, row(0.75f), 350.0f, 55.0f), "save", true)
        .setOnClick([this](std::string) { onSaveClick(); })
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave);
    gui->createTextLabel(QM::Rect(x + w * 0.5f, row(0.8125f), w, 40.0f), "font", 10, white, "", "save_info",
                         QM::Margins());

    // Stays while the map holds a file that play cannot build whole, so that nobody saves over it
    // unawares.
    // Their bands keep off the panel's border (its left 6 design units), on both sides alike so
    // that the text stays centred.
    const QM::Margins inBorder{6.0f, 0.0f, 6.0f, 0.0f};
    constexpr float headingHeight = 30.0f;
    const float headingTop = row(0.85f) - headingHeight * 0.5f;
    gui->createTextLabel(QM::Rect(x + w * 0.5f, row(0.85f), w, headingHeight), "font", 9, leftOutColour, "",
                         "left_out_info", inBorder);
    // The heading's label is lower than its line, which starts at the label's top; its band ends
    // the band's padding below that line. The list takes the rest down to the panel's foot, its
    // lines from the top, in the smallest size or smaller still where a long list needs it (every
    // kind named with its reason), so that it never reaches up over the heading.
    const float headingLine = static_cast<float>(al_get_font_line_height(gui->fonts->get("font", 9)));
    const float listTop = headingTop + headingLine + QM::GUISystem::bandPadding.y;
    const float listHeight = y + h - listTop;
    gui->createTextLabel(QM::Rect(x + w * 0.5f, listTop + listHeight * 0.5f, w, listHeight), "font", 5, leftOutColour,
                         "", "left_out", inBorder);
    gui->setTextLabelKeptInPlace("left_out", true);
    for (const char* key : {"left_out_info", "left_out"})
        gui->setTextLabelBacking(key, NoticeLook::backing);

    gui->setButtonTextStyle("new", "font", 9, white);
    gui->setButtonText("new", "NEW", 1);
    gui->setButtonText("set_load_path", "SET", 1);
    gui->setButtonTextStyle("load", "font", 9, white);
    gui->setButtonText("load", "LOAD", 1);
    gui->setButtonText("set_save_path", "SET", 1);
    gui->setButtonTextStyle("save", "font", 9, white);
    gui->setButtonText("save", "SAVE", 1);
    for (const char* key : buttonKeys)
        gui->setAlpha(key, restAlpha);
    for (const char* key : inputKeys)
        gui->setTextInputAlpha(key, restAlpha);
    // A load or save that ran before the panel existed still shows its outcome.
    showLoadInfo(loadInfo, loadInfoColour);
    showSaveInfo(saveInfo);
    showLeftOut();
    hidePanel();
    showPanel();
}

void ImportExport::showLeftOut()
{
    if (!gui->labels.contains("left_out"))
        return;
    gui->setTextLabelText("left_out_info", leftOutHeading);
    gui->setTextLabelText("left_out", leftOutNotice);
}

void ImportExport::showPanel()
{
    panelVisible = true;
    for (const char* key : buttonKeys)
        gui->setVisible(key, true);
    for (const char* key : labelKeys)
        gui->setTextLabelVisible(key, true);
    for (const char* key : inputKeys)
        gui->setTextInputVisible(key, true);
    stopPathEditing();
}

void ImportExport::hidePanel()
{
    panelVisible = false;
    for (const char* key : buttonKeys)
        gui->setVisible(key, false);
    for (const char* key : labelKeys)
        gui->setTextLabelVisible(key, false);
    for (const char* key : inputKeys)
        gui->setTextInputVisible(key, false);
    stopPathEditing();
}

void ImportExport::drawPanel() const
{
    if (panelVisible) {
        const QM::Camera* camera = services.camera;
        for (float offset : separators) {
            const QM::Vec2 a = camera->designToWorld(QM::Vec2(panelRect.x, panelRect.y + offset));
            const QM::Vec2 b = camera->designToWorld(QM::Vec2(panelRect.x + panelRect.w, panelRect.y + offset));
            services.renderContext->drawLine(a, b, QM::Color(0.4f, 0.4f, 0.4f, 1.0f),
                                             2.0f * camera->viewWidth / 1920.0f);
        }
    }
    // In the order of the rows; hidden widgets draw nothing.
    gui->sprites.draw("new");
    gui->drawTextLabel("load_path_info");
    gui->sprites.draw("set_load_path");
    gui->drawTextInput("load_path");
    gui->drawTextLabel("is_load_path");
    gui->sprites.draw("load");
    gui->drawTextLabel("load_info");
    gui->drawTextLabel("save_path_info");
    gui->sprites.draw("set_save_path");
    gui->drawTextInput("save_path");
    gui->sprites.draw("save");
    gui->drawTextLabel("save_info");
    gui->drawTextLabel("left_out_info");
    gui->drawTextLabel("left_out");
}

void ImportExport::update()
{
    if (loadMessageShown && static_cast<float>(loadStopwatch->elapsedSeconds()) > messageSeconds) {
        loadMessageShown = false;
        loadInfo.clear();
        if (gui->labels.contains("load_info"))
            gui->setTextLabelText("load_info", "");
    }
    if (rewritePending && static_cast<float>(rewriteStopwatch->elapsedSeconds()) > messageSeconds) {
        setRewritePending(false);
        showSaveInfo("");
    }
    if (saveMessageShown && static_cast<float>(saveStopwatch->elapsedSeconds()) > messageSeconds) {
        saveMessageShown = false;
        // "Map already exists" stays while its REWRITE does.
        if (!rewritePending)
            showSaveInfo("");
    }
    gui->update();
}

bool ImportExport::isPathEditing() const
{
    for (const char* key : inputKeys)
        if (const QM::TextInput* field = gui->inputs.find(key); field && field->focused)
            return true;
    return false;
}

void ImportExport::stopPathEditing()
{
    for (const char* key : inputKeys)
        if (gui->inputs.contains(key))
            endEditing(key);
}

void ImportExport::startEditing(const std::string& inputKey)
{
    stopPathEditing();
    gui->getTextInput(inputKey)->focused = true;
    gui->setTextInputAlpha(inputKey, 1.0f);
}

void ImportExport::endEditing(const std::string& inputKey)
{
    gui->getTextInput(inputKey)->focused = false;
    gui->setTextInputAlpha(inputKey, restAlpha);
}

void ImportExport::onSetPathClick(const std::string& inputKey)
{
    if (gui->getTextInput(inputKey)->focused)
        onPathEnter(inputKey);
    else
        startEditing(inputKey);
}

void ImportExport::onPathEnter(const std::string& inputKey)
{
    endEditing(inputKey);
    if (inputKey == "load_path")
        checkLoadPath();
    else
        checkSavePath();
}

bool ImportExport::checkLoadPath()
{
    const std::string name = gui->getTextInputText("load_path");
    if (name.empty())
        return false;
    const bool found = lookUp(name) == NameState::Map;
    gui->getTextLabel("is_load_path")->colour =
        found ? QM::Color(0.0f, 1.0f, 0.0f, 1.0f) : QM::Color(1.0f, 0.0f, 0.0f, 1.0f);
    gui->setTextLabelText("is_load_path", found ? "Map found" : "Map not found");
    return found;
}

void ImportExport::checkSavePath()
{
    const std::string name = gui->getTextInputText("save_path");
    if (name.empty())
        return;
    switch (lookUp(name)) {
    case NameState::Map:
        setRewritePending(true);
        showSaveInfo("Map already exists");
        break;
    case NameState::Missing:
        setRewritePending(false);
        saveMessageShown = false;
        showSaveInfo("");
        break;
    case NameState::Refused:
        setRewritePending(false);
        saveMessageShown = false;
        showSaveInfo("Bad name");
        break;
    }
}

void ImportExport::onNewClick()
{
    // A failed save from the prompt keeps the map.
    if (askToSaveMap())
        clearMap();
    stopPathEditing();
}

void ImportExport::onLoadClick()
{
    if (checkLoadPath() && askToSaveMap()) {
        clearMap();
        load(mapnames::folder + gui->getTextInputText("load_path"));
    }
    stopPathEditing();
}

void ImportExport::onSaveClick()
{
    const std::string name = gui->getTextInputText("save_path");
    if (!blank(name)) {
        const std::string path = mapnames::folder + name;
        switch (lookUp(name)) {
        case NameState::Map:
            if (rewritePending) {
                setRewritePending(false);
                showSaveInfo("");
                saveMap(path);
            } else {
                setRewritePending(true);
                showSaveInfo("Map already exists");
            }
            break;
        case NameState::Missing:
            setRewritePending(false);
            showSaveInfo("");
            saveMap(path);
            break;
        case NameState::Refused:
            // Nothing is written outside the maps folder nor over anything but a map.
            setRewritePending(false);
            saveMessageShown = true;
            saveStopwatch->restart();
            showSaveInfo("Bad name: not saved");
            break;
        }
    }
    stopPathEditing();
}

void ImportExport::setRewritePending(bool pending)
{
    rewritePending = pending;
    if (pending)
        rewriteStopwatch->restart();
    if (gui->buttons.contains("save"))
        gui->setButtonText("save", pending ? "REWRITE" : "SAVE", 1);
}
