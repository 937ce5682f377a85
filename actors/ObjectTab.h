#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "level/LevelModule.h"
#include "level/PanelForm.h"

// The editing that the tabs of cameras, levers, lights, dialogs and NPCs share: one selected
// object at a time (selected == count: none), picked and dragged with the mouse, copied with Left
// Ctrl and a click, removed with Delete or REMOVE, stepped through with Q and E or the arrow
// buttons, brought into view with C, and a side panel with a "select" input, ADD and REMOVE and
// number inputs. A tab gives what is its own through the hooks below: its objects' anchor point
// (what a drag moves and the position inputs show), pick shape, handles, defaults and values.
class ObjectTab : public LevelModule {
public:
    explicit ObjectTab(const QM::Services& services);
    ~ObjectTab() override;

    // Every editor update on the tab outside test play: C, Q, E, Delete, then the mouse.
    void handleInput(const EditorView& view) override;
    void showPanel() override;
    void hidePanel() override;
    void drawPanel() const override { form.draw(); }
    // The panel holds only number inputs: Space and the pan keys stay the editor's.
    bool isTyping() const override { return false; }

    // A valid index whose object (and its engine objects) exists.
    bool hasSelection() const;
    // Steps the selection; past the last object nothing is selected, and from nothing the step
    // back selects the last one. The view centres on the newly selected object.
    void selectNext();
    void selectPrevious();
    // Removes the selected object; the one before it (or the new first) becomes the selection.
    void removeSelected();
    // ADD: a new object with the tab's defaults under the centre of the editing area, selected.
    void addObject();
    // Left Ctrl and a click: a copy of the selected object at the mouse, not selected.
    void duplicateSelected();
    // "select" shows the selection, every input leaves its edit, the values show again.
    void refreshPanel();
    // Every object fades to full opacity (as fade shows it).
    void setAllOpaque();

    // What the level files read since the last clear held past the tab's bound ("3 cameras").
    std::string leftOut() const override;
    // Objects left out at reading since the last clear.
    int leftOutCount = 0;
    // The editor was refused an object by the bound; the tab's notice says so until there is
    // room again.
    bool limitNotice = false;

    // lineWidth design px in world px under the editor camera: outlines keep it at every zoom.
    float outlineThickness() const;
    // The selected object's pick box of w x h world px centred on c, outlined bright green while
    // a click at the mouse would pick the object, darker green otherwise.
    void drawPickBox(QM::Vec2 c, float w, float h) const;
    // Whether p lies in the box of size w x h centred on c: the 1 x 1 px square at p touching the
    // box counts.
    static bool inPickBox(QM::Vec2 c, float w, float h, QM::Vec2 p);

    // Index of the selected object; equal to the object count when nothing is selected.
    int selected = 0;
    PanelForm form;

protected:
    // The most objects of the tab's kind a level holds, the kind's names in the notices ("camera",
    // "cameras") and the key of the tab's refusal notice.
    struct Bound {
        int most;
        const char* one;
        const char* many;
        const char* noticeKey;
    };
    virtual Bound bound() const = 0;
    // For apply, before it takes an object read from a file: whether the tab is full, the object
    // then left out and counted (the first since the last clear with an ERROR line).
    bool leavesOut();

    // Where the view centres: on C, on a step with Q, E or the arrows, on a "select" commit.
    enum class Focus { KeyC, Step, SelectInput };

    virtual int objectCount() const = 0;
    // The object's engine objects (sprites, light) exist; objects that are only records always do.
    virtual bool objectExists(int /*index*/) const { return true; }
    // The point a drag moves and the position inputs show, world px.
    virtual QM::Vec2 anchor(int index) const = 0;
    // Moves the object so that its anchor lies on p.
    virtual void moveAnchor(int index, QM::Vec2 p) = 0;
    virtual QM::Vec2 focusPoint(int index, Focus why) const;
    // The object's pick shape holds the world point m.
    virtual bool picks(int index, QM::Vec2 m) const = 0;
    // Tests the selected object's handles in order; the first one under m starts its drag.
    virtual bool grabHandle(QM::Vec2 /*m*/, QM::Vec2 /*handleSize*/) { return false; }
    // The mouse button is up: every handle drag ends.
    virtual void releaseHandles() {}
    // One update of the running handle drag of the selected object, if any.
    virtual void dragHandle(QM::Vec2 /*m*/) {}
    // Shows the object as selected (1.0) or not (0.4); tabs that mark the selection in their own
    // drawing leave it empty.
    virtual void fade(int /*index*/, float /*alpha*/) {}
    // Destroys the object's engine objects and erases its record.
    virtual void destroyObject(int index) = 0;
    // Appends a new object with the tab's defaults, its anchor on p.
    virtual void addDefault(QM::Vec2 p) = 0;
    // Appends a copy of the object, placed at the mouse point m as the tab says.
    virtual void addCopy(int index, QM::Vec2 m) = 0;
    // The value inputs: the selected object's values, or the texts of no selection.
    virtual void showValues() = 0;

    // The panel's first steps: the base panel, the buttons' white caption font and the
    // separator along the panel's top edge.
    void startPanel(float* focus, const QM::Rect& panel);
    // The panel's usual columns, design units: the RESET buttons' centre and width, the one-letter
    // captions' centre, and the centre and width of a value input beside such a caption.
    struct Columns {
        float resetX;
        float resetW;
        float letterX;
        float fieldX;
        float fieldW;
    };
    Columns columns() const;
    // The "Position" group: its title centred on titleX at titleY with a RESET to (0, 0), then the
    // X and Y inputs of the anchor at xY and yY.
    void positionRows(float titleX, float titleY, float xY, float yY);
    // An angle group under key: the title centred on titleX at titleY with a RESET that runs
    // reset, then "DEG" and the input at inputY, whose degrees reach set in rad.
    void angleRows(const std::string& key, const std::string& title, float titleX, float titleY, float inputY,
                   std::function<void()> reset, std::function<void(float)> set);
    // Puts the point (x, y) of an object on p; when that moved it, the inputs xKey and yKey show p.
    void placeAnchor(float& x, float& y, QM::Vec2 p, const std::string& xKey = "position_x",
                     const std::string& yKey = "position_y");

    // The shared top rows: "add" at addY, the "left" arrow, "select" and the "right" arrow at
    // selectY, "remove" at removeY, each h high (design units), wired to the operations above.
    void buildSelectionRows(float addY, float selectY, float removeY, float h);
    // A value input that acts only with a selection; set receives the typed value. A text that is
    // no number changes nothing, unless notNumber is given, which is then set instead; a number
    // too large for a float is refused either way.
    void valueInput(const std::string& key, const QM::Rect& rect, std::function<void(float)> set,
                    std::optional<float> notNumber = std::nullopt);
    // A RESET button: with a selection, reset runs and the panel refreshes.
    void resetButton(const std::string& key, const QM::Rect& rect, std::function<void()> reset);
    // Writes a value input's text at once, without a full refresh (a drag changed the value).
    void showNumber(const std::string& key, float value);
    // The object at index becomes the selection (fading in), the old one fades out.
    void selectIndex(int index, Focus why);
    // The panel's last steps: the refusal notice (in the top bar right above the panel, where
    // the panel's own rows leave no room), the order of its widgets (keys, then the notice), and
    // the panel shown once so that it starts as a fresh one does.
    void finishPanel(std::vector<std::string> keys);

private:
    void commitSelect();
    // Whether one more object is within the bound; if not, the notice shows.
    bool roomForOne();
    // The notice shows while the panel does and an object was refused with the tab still full.
    void showLimitNotice();
};
