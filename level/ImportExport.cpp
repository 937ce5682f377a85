#include "level/ImportExport.h"

#include <type_traits>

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
#include "actors/Dialogs.h"
#include "actors/Enemies.h"
#include "actors/Levers.h"
#include "actors/Lights.h"
#include "actors/NPCs.h"
#include "level/Gate.h"
#include "level/LevelFormat.h"
#include "level/Player.h"
#include "level/Surfaces.h"
#include "props/Backgrounds.h"
#include "props/Boxes.h"
#include "props/Circles.h"

namespace {

int askWithNativeBox(const std::string& title, const std::string& heading)
{
    return al_show_native_message_box(al_get_current_display(), title.c_str(), heading.c_str(), "", nullptr,
                                      ALLEGRO_MESSAGEBOX_YES_NO);
}

// A box's or circle's line from its record and its sprite.
PropItem propItem(const QM::ExtBitmapManager& sprites, const BoxRecord& record)
{
    PropItem p;
    p.path = sprites.getPath(record.key);
    p.isDynamic = record.isDynamic;
    p.rect = *sprites.getRect(record.key);
    p.angle = sprites.getAngle(record.key);
    p.density = record.density;
    p.friction = record.friction;
    p.rotationFix = record.rotationFix;
    p.delay = record.delay;
    return p;
}

} // namespace

ImportExport::ImportExport(QM::Display* display, QM::RenderContext* renderContext, QM::Input* input,
                           QM::Camera* camera, QM::FontManager* fonts, QM::BitmapManager* bitmaps,
                           QM::PhysicsWorld* physics, Player* player, Gate* gate, Enemies* enemies, Dialogs* dialogs,
                           Levers* levers, NPCs* npcs, Backgrounds* backgrounds, Surfaces* surfaces, Boxes* boxes,
                           Circles* circles, Lights* lights)
    : display(display),
      renderContext(renderContext),
      input(input),
      camera(camera),
      fonts(fonts),
      bitmaps(bitmaps),
      physics(physics),
      player(player),
      gate(gate),
      enemies(enemies),
      dialogs(dialogs),
      levers(levers),
      npcs(npcs),
      backgrounds(backgrounds),
      surfaces(surfaces),
      boxes(boxes),
      circles(circles),
      lights(lights),
      gui(std::make_unique<QM::GUISystem>(input, renderContext, fonts)),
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
    const std::vector<QM::Line> lines = *textFiles->load(path, "map");
    bool wrongData = false;
    for (const QM::Line& line : lines) {
        const LevelFormat::Parsed parsed = LevelFormat::parseLine(line.words);
        if (parsed.kind == LevelFormat::Parsed::Kind::Skip)
            continue;
        if (parsed.kind == LevelFormat::Parsed::Kind::Wrong) {
            wrongData = true;
            break;
        }
        apply(parsed.item);
    }
    loadStopwatch->restart();
    loadMessageShown = true;
    if (wrongData) {
        // Nothing of a broken file stays in the level.
        clearMap();
        showLoadInfo("Wrong data", QM::Color(1.0f, 0.0f, 0.0f, 1.0f));
    } else {
        showLoadInfo("Loaded", QM::Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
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
        if (image.find_first_of(" \t\r\n\v\f") != std::string::npos || image.empty()) {
            QM::logError("Image path \"" + image + "\" is not one word; \"" + path + "\" not saved");
            setCursor(ALLEGRO_SYSTEM_MOUSE_CURSOR_DEFAULT);
            return false;
        }
    }
    // The file on disk is not touched until the whole new text is written beside it.
    textFiles->create(path, "map");
    const bool saved = textFiles->save("map", LevelFormat::writeLines(contents));
    textFiles->destroy("map");
    if (saved) {
        saveMessageShown = true;
        saveStopwatch->restart();
        showSaveInfo("Saved");
    }
    setCursor(ALLEGRO_SYSTEM_MOUSE_CURSOR_DEFAULT);
    return saved;
}

LevelContents ImportExport::collect() const
{
    LevelContents c;
    // The centres are read from the sprites themselves: going through the top-left rectangles
    // and back could move a value by a rounding step at every save.
    const QM::Rect* body = player->sprites->getRect("player");
    c.player.centre = QM::Vec2(body->x, body->y);
    c.cameraArea.area = player->cameraArea;
    c.fallEdge.y = player->fallEdgeY;
    c.gate.centre = gate->getCentre();

    for (const EnemyRecord& record : enemies->getRecords()) {
        const QM::Rect* head = enemies->sprites->getRect(record.headKey);
        EnemyItem e;
        e.position = QM::Vec2(head->x, head->y);
        e.headAngle = enemies->sprites->getAngle(record.headKey);
        e.holderAngle = enemies->sprites->getAngle(record.holderKey);
        e.sightRadius = record.sightRadius;
        c.enemies.push_back(e);
    }
    for (const LeverRecord& record : levers->getRecords()) {
        const QM::Rect* r = levers->sprites->getRect(record.key);
        c.levers.push_back(LeverItem{QM::Vec2(r->x, r->y), levers->sprites->getAngle(record.key), record.delay});
    }
    for (const DialogRecord& record : dialogs->getRecords()) {
        DialogItem d;
        d.area = record.triggerArea;
        d.titleSize = record.titleSize;
        d.textSize = record.textSize;
        d.title = record.title;
        d.text = record.text;
        d.delay = record.delay;
        c.dialogs.push_back(d);
    }
    for (const NPCRecord& record : npcs->getRecords())
        c.npcs.push_back(NPCItem{QM::Vec2(record.x, record.y), record.type, record.invert});
    for (const std::string& key : backgrounds->getKeys()) {
        BackgroundItem b;
        b.path = backgrounds->sprites->getPath(key);
        b.rect = *backgrounds->sprites->getRect(key);
        b.angle = backgrounds->sprites->getAngle(key);
        c.backgrounds.push_back(b);
    }
    c.surfaceCount = surfaces->count;
    for (int i = 0; i <= surfaces->count; ++i) {
        const std::string key = Surfaces::keyOf(i);
        if (!physics->hasSurface(key))
            continue;
        const QM::Surface* surface = physics->getSurface(key);
        if (surface->segments.empty())
            continue;
        SurfaceItem s;
        const QM::Segment& first = *surface->segments.front();
        s.points.push_back(QM::Vec2(first.x1, first.y1));
        for (const auto& segment : surface->segments)
            s.points.push_back(QM::Vec2(segment->x2, segment->y2));
        c.surfaces.push_back(s);
    }
    for (const BoxRecord& record : boxes->getRecords())
        c.boxes.push_back(BoxItem{propItem(*boxes->sprites, record)});
    for (const BoxRecord& record : circles->getRecords())
        c.circles.push_back(CircleItem{propItem(*circles->sprites, record)});
    for (const LightRecord& record : lights->getRecords()) {
        QM::LightSystem& system = *lights->lightSystem;
        LightItem l;
        l.position = system.getPosition(record.key);
        l.colour = system.getColor(record.key);
        l.intensity = system.getIntensity(record.key);
        l.hardness = system.getHardness(record.key);
        l.delayOn = record.delayOn;
        l.delayOff = record.delayOff;
        l.delaySpeed = record.delaySpeed;
        l.delayFirstOn = record.delayFirstOn;
        c.lights.push_back(l);
    }
    return c;
}

void ImportExport::apply(const LevelItem& item)
{
    std::visit(
        [this](const auto& it) {
            using T = std::decay_t<decltype(it)>;
            if constexpr (std::is_same_v<T, PlayerItem>) {
                player->setPosition(it.centre);
            } else if constexpr (std::is_same_v<T, CameraAreaItem>) {
                player->cameraArea = it.area;
            } else if constexpr (std::is_same_v<T, FallEdgeItem>) {
                player->fallEdgeY = it.y;
            } else if constexpr (std::is_same_v<T, GateItem>) {
                gate->setCentre(it.centre);
            } else if constexpr (std::is_same_v<T, EnemyItem>) {
                enemies->add(it.position, it.headAngle, it.holderAngle, it.sightRadius);
            } else if constexpr (std::is_same_v<T, LeverItem>) {
                levers->add(it.topLeft, it.angle, it.delay);
            } else if constexpr (std::is_same_v<T, DialogItem>) {
                dialogs->add(it.titleSize, it.textSize, it.title, it.text, it.delay, it.area);
            } else if constexpr (std::is_same_v<T, NPCItem>) {
                npcs->add(it.type, it.invert, it.topLeft.x, it.topLeft.y);
            } else if constexpr (std::is_same_v<T, BackgroundItem>) {
                // Loaded under a temporary key; the sprite keeps a copy, which keeps the path.
                bitmaps->load(it.path, "bg");
                backgrounds->add(bitmaps->cloneByKey("bg"), it.rect, it.angle);
                bitmaps->destroy("bg");
            } else if constexpr (std::is_same_v<T, SurfaceItem>) {
                physics->buildSurface(it.points, Surfaces::keyOf(surfaces->count));
                ++surfaces->count;
            } else if constexpr (std::is_same_v<T, BoxItem>) {
                const PropItem& p = it.prop;
                bitmaps->load(p.path, "b");
                boxes->add(bitmaps->cloneByKey("b"), p.isDynamic, p.rect, p.angle, p.density, p.friction,
                           p.rotationFix, p.delay);
                bitmaps->destroy("b");
            } else if constexpr (std::is_same_v<T, CircleItem>) {
                const PropItem& p = it.prop;
                bitmaps->load(p.path, "c");
                circles->add(bitmaps->cloneByKey("c"), p.isDynamic, p.rect, p.angle, p.density, p.friction,
                             p.rotationFix, p.delay);
                bitmaps->destroy("c");
            } else {
                static_assert(std::is_same_v<T, LightItem>);
                lights->add(it.position, it.colour, it.intensity, it.hardness, it.delayOn, it.delayOff, it.delaySpeed,
                            it.delayFirstOn);
            }
        },
        item);
}

void ImportExport::clearMap()
{
    player->clear();
    gate->clear();
    enemies->clear();
    levers->clear();
    dialogs->clear();
    // NPC keys keep counting across maps: only the list is emptied.
    npcs->records.clear();
    backgrounds->clear();
    physics->clearSurfaces();
    surfaces->current = 0;
    surfaces->count = 0;
    surfaces->editFirst = false;
    surfaces->hoverLast = false;
    surfaces->hoverFirst = false;
    boxes->clear();
    circles->clear();
    lights->clear();
}

bool ImportExport::isMapEmpty() const
{
    return !player->modified && !gate->modified && enemies->records.empty() && levers->isEmpty() &&
           dialogs->isEmpty() && npcs->isEmpty() && backgrounds->isEmpty() && surfaces->noSurfaceExists() &&
           boxes->isEmpty() && circles->isEmpty() && lights->isEmpty();
}

bool ImportExport::askToSaveMap()
{
    if (isMapEmpty())
        return true;
    if (askYesNo("Unsaved Map", "Do you want to save current map?") != 1)
        return true;
    return save("Editor/Levels/Map_" + QM::dateString() + "_" + QM::timeString() + ".txt");
}

void ImportExport::showLoadInfo(const std::string& text, const QM::Color& colour)
{
    loadInfo = text;
    loadInfoColour = colour;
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
    if (display && display->display)
        al_set_system_mouse_cursor(display->display, static_cast<ALLEGRO_SYSTEM_MOUSE_CURSOR>(cursor));
}
