#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Color.h"
#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "level/LevelModule.h"

namespace QM {
struct Surface;
} // namespace QM

// The level's ground lines, kept as the physics world's surfaces under the decimal texts of their
// numbers "0" to `count`. Removed lines leave their numbers free and numbers are never handed
// out again, so everything that visits all lines tries every number from 0 to `count`.
//
// In the editor (the ground-line tab) a click in the view starts the current line or adds a point
// at its chosen end; Q and E step through the numbers, R swaps the growing end, Delete removes the
// current line and C centres the view on its growing end. The side panel's buttons do the same and
// trim one segment off either end.
class Surfaces : public LevelModule {
public:
    explicit Surfaces(const QM::Services& services);
    ~Surfaces() override;

    // Removes every line; numbering starts again at 0 and new points go after the last one.
    void clear() override;
    bool isEmpty() const override { return noSurfaceExists(); }
    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;
    std::string leftOut() const override;
    std::vector<std::string> leftOutWhy() const override;

    // True when no ground line exists under any number from 0 to `count`.
    bool noSurfaceExists() const;
    static std::string keyOf(int number) { return std::to_string(number); }

    // Why a click in the view adds no point: the segment it would make reaches beyond the world
    // range, or is shorter than Box2D takes (its ends closer than PhysicsLimits::minSegmentLength),
    // or the level's limits are full: ground points in all, or segments in one GroundGrid cell.
    enum class Refusal { none, beyondRange, tooClose, pastTotal, spotFull };
    // What Box2D says of the segment from a to b (world px) on its own: beyondRange (a point not
    // finite included), tooClose or none, as PhysicsLimits::segmentProblem decides.
    static Refusal segmentRefusal(QM::Vec2 a, QM::Vec2 b);
    // The tab's notice for a refusal, in the level maker's words with the bound and what lets them
    // go on; empty for none.
    static std::string noticeOf(Refusal refusal);

    // Editor: the contract's operations.
    void buildPanel(float* focus, const QM::Rect& panel) override;
    void showPanel() override;
    void hidePanel() override;
    void handleInput(const EditorView& view) override { handleInput(view.overPanel); }
    void drawPanel() const override;

    // The editor's unlit draw over the backgrounds, on the ground-line tab (onSurfacesTab) or while
    // the editor shows ground lines on every tab: the preview while the mouse is over the view on
    // this tab, then every line.
    void drawOverlay(const EditorView& view, bool onSurfacesTab) const override;

    // One editor update on the ground-line tab; overPanel: the mouse is over the toolbar or the
    // side panel, where a click never makes a point.
    void handleInput(bool overPanel);
    // The segment the next click would make, from the growing end to the mouse.
    void drawPreview() const;
    // Every line, the current one lighter on its own tab; over the panel, the segment that the
    // hovered "Remove first" or "Remove last" would take off, in red.
    void drawObjects(bool overPanel, bool onSurfacesTab) const;
    // width in design units, so the line looks as thick at every zoom.
    void drawSegments(const QM::Surface& surface, float width, const QM::Color& colour) const;
    void selectNext();
    void selectPrevious();
    // The panel shows the number of the current line and which end grows.
    void refreshPanel();

    // Panel callbacks.
    void onAddClick();
    void onRemoveClick();
    void onNextClick();
    void onNextHoverEnter();
    void onNextHoverLeave();
    void onPrevClick();
    void onPrevHoverEnter();
    void onPrevHoverLeave();
    void onFirstClick();
    void onFirstHoverEnter();
    void onFirstHoverLeave();
    void onLastClick();
    void onLastHoverEnter();
    void onLastHoverLeave();

    // The line that clicks create or extend; its line need not exist.
    int current = 0;
    // The highest line number in use.
    int count = 0;
    // New points go before the first point (true) or after the last one (false).
    bool editFirst = false;
    bool hoverLast = false;
    bool hoverFirst = false;
    // Why the last click added no point (noticeOf), as the tab shows it under the panel's buttons
    // ("ground_limit"); empty once a point is taken again.
    std::string limitNotice;

private:
    // Why the segment from a to b, which brings newPoints ground points, would be refused in the
    // level as it stands.
    Refusal refusalOf(QM::Vec2 a, QM::Vec2 b, int newPoints) const;
    void showLimitNotice();
    // The segment the next click would make from the growing end (or the new line) to the mouse.
    void nextSegment(QM::Vec2 mouse, QM::Vec2& a, QM::Vec2& b, int& newPoints) const;
    // The current line when it exists, else nullptr.
    QM::Surface* currentSurface() const;
    // The first point when new points go before it, else the last point.
    QM::Vec2 growingEnd(const QM::Surface& surface) const;
    // Adds a point at the growing end of the current line, or starts the line there.
    void addPointAt(QM::Vec2 point);
    // Lights the button of the chosen end and dims the other, fading at 0.02 per update.
    void markChosenEnd();
    void setSelectCaption();
    bool panelBuilt() const;
};
