/*
 * Keeps the level's ground lines as surfaces of the physics world, each under keyOf(i) for i from
 * 0 to count, and turns them into level items and back. Loading applies one line per item at the
 * next number, and collect writes each surface that has segments as a list of points. In the
 * editor one line, current, is selected. A click either extends it at the end editFirst picks or
 * starts it as a 50 px segment, after refusalOf checks range, segment length and the ground
 * limits. The same check colours the preview, and limitNotice carries the refusal's text to the
 * panel.
 */
#include "level/Surfaces.h"

#include <utility>

#include <allegro5/allegro.h>

#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/GroundGrid.h"
#include "QMALengine/Input.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/PhysicsLimits.h"
#include "QMALengine/RenderContext.h"
#include "level/LeftOutNotice.h"
#include "level/LevelLimits.h"

namespace {

// A new line starts as one flat segment this long with its growing end at the mouse, world px.
constexpr float startLength = 50.0f;

} // namespace

Surfaces::Surfaces(const QM::Services& services)
    : LevelModule(services)
{
}

Surfaces::~Surfaces() = default;

// Slots 0 to count inclusive are checked, so a line held at index count counts too; a slot whose
// surface was destroyed is skipped.
bool Surfaces::noSurfaceExists() const
{
    for (int i = 0; i <= count; ++i)
        if (physics->hasSurface(keyOf(i)))
            return false;
    return true;
}

// Checks only the segment's own two ends; ground totals and grid cells are left to refusalOf.
Surfaces::Refusal Surfaces::segmentRefusal(QM::Vec2 a, QM::Vec2 b)
{
    if (!QM::PhysicsLimits::isInRange(a) || !QM::PhysicsLimits::isInRange(b))
        return Refusal::beyondRange;
    // In range, what else the physics world refuses is a segment shorter than Box2D's slop.
    return QM::PhysicsLimits::segmentProblem(a, b).empty() ? Refusal::none : Refusal::tooClose;
}

// Builds each text from the physics limits, so the notice names the limit in force; none gives an
// empty string.
std::string Surfaces::noticeOf(Refusal refusal)
{
    using LevelLimits::whole;
    switch (refusal) {
    case Refusal::beyondRange:
        return "Beyond the world range: +-" + whole(QM::PhysicsLimits::worldRange) + " px";
    case Refusal::tooClose:
        return "Too close to the line's end: " + QM::PhysicsLimits::shown(QM::PhysicsLimits::minSegmentLength) +
               " px at least";
    case Refusal::pastTotal:
        return "No more ground: " + std::to_string(QM::PhysicsLimits::maxGroundPoints) +
               " points in a level; remove points or lines to draw more";
    case Refusal::spotFull:
        return "At most " + std::to_string(QM::GroundGrid::maxPerCell) + " ground segments in one " +
               whole(QM::GroundGrid::cellSize) + " px square: remove points here or draw the line elsewhere";
    case Refusal::none:
        break;
    }
    return {};
}

void Surfaces::clear()
{
    physics->clearSurfaces();
    current = 0;
    count = 0;
    editFirst = false;
    hoverLast = false;
    hoverFirst = false;
    limitNotice.clear();
    // A panel left showing the old number or end would act on a line the map no longer has.
    if (panelBuilt()) {
        refreshPanel();
        showLimitNotice();
    }
}

void Surfaces::collect(LevelContents& contents) const
{
    // A destroyed or empty slot is skipped below, so contents.surfaces can hold fewer lines than
    // count.
    contents.surfaceCount = count;
    for (int i = 0; i <= count; ++i) {
        const std::string key = keyOf(i);
        if (!physics->hasSurface(key))
            continue;
        const QM::Surface* surface = physics->getSurface(key);
        if (surface->segments.empty())
            continue;
        SurfaceItem s;
        // n segments give n + 1 points, the first segment's start and then each segment's end:
        // segments A-B and B-C give A, B, C.
        const QM::Segment& first = *surface->segments.front();
        s.points.push_back(QM::Vec2(first.x1, first.y1));
        for (const auto& segment : surface->segments)
            s.points.push_back(QM::Vec2(segment->x2, segment->y2));
        contents.surfaces.push_back(s);
    }
}

bool Surfaces::apply(const LevelItem& item)
{
    // Any item that is not a SurfaceItem returns false and is left unapplied here.
    const auto* line = std::get_if<SurfaceItem>(&item);
    if (!line)
        return false;
    // Lines read from a file are numbered from 0 upwards in file order.
    const std::string key = keyOf(count);
    physics->buildSurface(line->points, key);
    ++count;
    return true;
}

std::string Surfaces::leftOut() const
{
    // A count of zero or less gives an empty string.
    const int n = physics->groundLeftOut.pastLimit;
    return n > 0 ? LevelLimits::counted(n, "ground point", "ground points") : std::string();
}

std::vector<std::string> Surfaces::leftOutWhy() const { return LeftOutNotice::groundReasons(physics->groundLeftOut); }

// ---- Editing ----

QM::Surface* Surfaces::currentSurface() const
{
    // Null both for a missing key and for a surface without segments, so callers may use front()
    // and back() on what is returned.
    const std::string key = keyOf(current);
    if (!physics->hasSurface(key))
        return nullptr;
    QM::Surface* surface = physics->getSurface(key);
    return surface->segments.empty() ? nullptr : surface;
}

QM::Vec2 Surfaces::growingEnd(const QM::Surface& surface) const
{
    // The first segment's start when editFirst, otherwise the last segment's end; the surface must
    // have a segment.
    if (editFirst) {
        const QM::Segment& first = *surface.segments.front();
        return QM::Vec2(first.x1, first.y1);
    }
    const QM::Segment& last = *surface.segments.back();
    return QM::Vec2(last.x2, last.y2);
}

void Surfaces::handleInput(bool overPanel)
{
    const QM::Vec2 mouse = mouseInWorld();
    const bool* pressed = input->keyPressed;

    // C centres the view on the growing end, and only when the current line has segments.
    if (pressed[ALLEGRO_KEY_C] && cameraFocus) {
        if (const QM::Surface* surface = currentSurface()) {
            const QM::Vec2 end = growingEnd(*surface);
            cameraFocus[0] = end.x;
            cameraFocus[1] = end.y;
        }
    }
    if (pressed[ALLEGRO_KEY_Q])
        selectPrevious();
    if (pressed[ALLEGRO_KEY_E])
        selectNext();
    if (pressed[ALLEGRO_KEY_R]) {
        // R flips which end grows, then markChosenEnd runs with the new choice.
        editFirst = !editFirst;
        markChosenEnd();
    }
    // The ground-line panel has no text input, so Delete always belongs to the view.
    if (pressed[ALLEGRO_KEY_DELETE] && physics->hasSurface(keyOf(current)))
        physics->destroySurface(keyOf(current));

    if (overPanel)
        return;
    // Each left press tries to add one point, whatever the notice left by the previous click.
    if (input->mousePressed[1])
        addPointAt(mouse);
    // The mouse has left the panel: its hover marks end with it.
    if (hoverFirst) {
        if (panelBuilt())
            gui->fadeTo("first", 0.7f);
        hoverFirst = false;
    }
    if (hoverLast) {
        if (panelBuilt())
            gui->fadeTo("last", 0.7f);
        hoverLast = false;
    }
}

// With a line: from the mouse to its first point when editFirst, else from its last point to the
// mouse, one new point. Without one: a 50 px flat segment ending at the mouse, two new points;
// mouse (300, 100) with editFirst false gives a = (250, 100), b = (300, 100).
void Surfaces::nextSegment(QM::Vec2 mouse, QM::Vec2& a, QM::Vec2& b, int& newPoints) const
{
    if (const QM::Surface* surface = currentSurface()) {
        const QM::Vec2 end = growingEnd(*surface);
        a = editFirst ? mouse : end;
        b = editFirst ? end : mouse;
        newPoints = 1;
        return;
    }
    const QM::Vec2 other(editFirst ? mouse.x + startLength : mouse.x - startLength, mouse.y);
    a = editFirst ? mouse : other;
    b = editFirst ? other : mouse;
    newPoints = 2;
}

Surfaces::Refusal Surfaces::refusalOf(QM::Vec2 a, QM::Vec2 b, int newPoints) const
{
    // Out of range first: the grid counts cells only within the world range.
    if (const Refusal own = segmentRefusal(a, b); own != Refusal::none)
        return own;
    if (physics->groundLimitProblem(a, b, newPoints).empty())
        return Refusal::none;
    // When the limit check fails, the total decides the kind: count plus newPoints above
    // maxGroundPoints is pastTotal, anything else is taken as a full grid cell.
    return physics->groundPointCount() + newPoints > QM::PhysicsLimits::maxGroundPoints ? Refusal::pastTotal
                                                                                        : Refusal::spotFull;
}

void Surfaces::addPointAt(QM::Vec2 point)
{
    const std::string key = keyOf(current);
    QM::Surface* surface = currentSurface();
    QM::Vec2 a, b;
    int newPoints = 0;
    nextSegment(point, a, b, newPoints);
    const Refusal refusal = refusalOf(a, b, newPoints);
    // Set on every click, so a successful one replaces the last refusal with an empty notice.
    limitNotice = noticeOf(refusal);
    showLimitNotice();
    // Beyond the world range the physics world refuses the point itself, with its ERROR line; a
    // second click on one spot or a full limit adds nothing here.
    if (refusal != Refusal::none && refusal != Refusal::beyondRange)
        return;
    // No current line: any segmentless surface under the key is destroyed first, then a new one is
    // made from both ends of the starting segment.
    if (!surface) {
        if (physics->hasSurface(key)) // a line without segments is no line
            physics->destroySurface(key);
        physics->createSurface(a, b, key);
    } else if (editFirst) {
        physics->addSurfacePointAtStart(key, point);
    } else {
        physics->addSurfacePoint(key, point);
    }
}

void Surfaces::selectNext()
{
    // current stops at count; the camera moves only when the newly selected line has segments,
    // while the caption updates even when the selection stays.
    if (current < count) {
        ++current;
        if (const QM::Surface* surface = currentSurface(); surface && cameraFocus) {
            const QM::Vec2 end = growingEnd(*surface);
            cameraFocus[0] = end.x;
            cameraFocus[1] = end.y;
        }
    }
    setSelectCaption();
}

void Surfaces::selectPrevious()
{
    // Stops at 0; same camera and caption handling as selectNext.
    if (current > 0) {
        --current;
        if (const QM::Surface* surface = currentSurface(); surface && cameraFocus) {
            const QM::Vec2 end = growingEnd(*surface);
            cameraFocus[0] = end.x;
            cameraFocus[1] = end.y;
        }
    }
    setSelectCaption();
}

// ---- Drawing ----

void Surfaces::drawPreview() const
{
    // Scaled by viewWidth / 1920 so the line keeps lineWidth design px at any zoom.
    const float thickness = lineWidth * camera->viewWidth / 1920.0f;
    QM::Vec2 a, b;
    int newPoints = 0;
    nextSegment(mouseInWorld(), a, b, newPoints);
    // A segment the click would not add shows red.
    const bool refused = refusalOf(a, b, newPoints) != Refusal::none;
    renderContext->drawLine(a, b, refused ? QM::Color(1.0f, 0.0f, 0.0f, 1.0f) : QM::Color(0.0f, 1.0f, 0.0f, 1.0f),
                            thickness);
}

void Surfaces::drawOverlay(const EditorView& view, bool onSurfacesTab) const
{
    // The preview follows the mouse only on this tab and outside the panel; the lines themselves
    // are drawn on every tab.
    if (onSurfacesTab && !view.overPanel)
        drawPreview();
    drawObjects(view.overPanel, onSurfacesTab);
}

void Surfaces::drawObjects(bool overPanel, bool onSurfacesTab) const
{
    for (int i = 0; i <= count; ++i) {
        const std::string key = keyOf(i);
        if (!physics->hasSurface(key))
            continue;
        // Only the selected line, and only on the surfaces tab, is drawn lighter blue.
        const bool lit = i == current && onSurfacesTab;
        drawSegments(*physics->getSurface(key), lineWidth,
                     lit ? QM::Color(0.0f, 0.8f, 1.0f, 1.0f) : QM::Color(0.0f, 0.0f, 1.0f, 1.0f));
    }
    // The end mark shows only while the mouse is over the panel, since handleInput clears both
    // hover flags once it leaves.
    if (!overPanel)
        return;
    const QM::Surface* surface = currentSurface();
    if (!surface || !(hoverFirst || hoverLast))
        return;
    // When both flags are set, the first segment is marked.
    const QM::Segment& marked = hoverFirst ? *surface->segments.front() : *surface->segments.back();
    renderContext->drawLine(QM::Vec2(marked.x1, marked.y1), QM::Vec2(marked.x2, marked.y2),
                            QM::Color(1.0f, 0.0f, 0.0f, 1.0f), lineWidth * camera->viewWidth / 1920.0f);
}

void Surfaces::drawSegments(const QM::Surface& surface, float width, const QM::Color& colour) const
{
    // A surface with its own render context draws through it and its camera; any other uses the
    // module's.
    const QM::RenderContext* context = surface.renderContext ? surface.renderContext : renderContext;
    const float thickness = context->camera->viewWidth / 1920.0f * width;
    // The render context skips a segment whose bounding box misses the view (touching counts).
    for (const auto& segment : surface.segments)
        context->drawLine(QM::Vec2(segment->x1, segment->y1), QM::Vec2(segment->x2, segment->y2), colour, thickness);
}
