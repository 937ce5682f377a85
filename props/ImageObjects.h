#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "level/LevelModule.h"

namespace QM {
class Bitmap;
class ExtBitmapManager;
} // namespace QM

// What boxes, circles and backgrounds share: each object is a sprite of the module's own store
// (made not centred: (x, y) is the top-left corner, world px; angle in rad about the centre) under
// the decimal text of a counter, picked from an image under the module's folder of the game's
// data. Their editor tabs work alike: the mouse selects, drags, resizes and turns the selected
// object with two handles, and the side panel steps through the objects, adds them from an image
// path and types their position, size and angle.
class ImageObjects : public LevelModule {
public:
    // How many objects the module holds at most (LevelLimits) and how they are named: on the tab's
    // refusal notice ("No more <tabName>: <most> is the most") and in leftOut ("1 <one>",
    // "44 <many>").
    struct Bound {
        int most;
        const char* tabName;
        const char* one;
        const char* many;
    };

    // folder: where the panel's image paths are read, with its closing '/'.
    ImageObjects(const QM::Services& services, std::string folder, Bound bound);
    ~ImageObjects() override;

    // The objects a level file held past the bound since the last clear, named; empty when none.
    std::string leftOut() const override;
    // Objects of this run whose bodies the physics world's count of bodies refused (boxes and discs).
    virtual int notBuiltAtLimit() const { return 0; }
    // The module holds its most: an add would be refused.
    bool isFull() const { return objectCount() >= bound.most; }

    // The objects in order (index 0 drawn first) and their sprite keys.
    virtual int objectCount() const = 0;
    virtual std::string keyAt(int index) const = 0;
    // Drops the object's entry from the list; its sprite is the caller's.
    virtual void eraseAt(int index) = 0;
    // Copies the selected object, centred on the mouse, faded out; the selection stays.
    virtual void duplicateSelected() = 0;
    // Ends every typing in the panel and writes the selected object's values into it.
    void refreshPanel();

    bool hasSelection() const;
    // The selected object's rectangle (top-left, world px); only with a selection.
    QM::Rect* selectedRect() const;
    // Fades the object to alpha 1.0 or 0.4 at 0.05 per update, from where it is.
    void fadeObject(int index, float alpha);
    void setAllOpaque();
    void setAllFaded();

    // Step the selection and bring the new one into view; nothing while the path is typed.
    void selectNext();
    void selectPrevious();
    // Removes the selected object; the one before it (or the new first one) is selected.
    void removeSelected();
    // The object at index becomes the selection (faded in; the old one fades out), brought into
    // view when bringIntoView.
    void selectIndex(int index, bool bringIntoView);

    // The view: select, drag, resize and turn with the mouse, copy with Left Ctrl, Delete, Q, E, C.
    void handleInput(const EditorView& view) override;
    // The resize and rotate handles of the selected object.
    void drawHandles(QM::Vec2 handleSize) const override;
    bool isTyping() const override { return isPathEditing(); }
    bool isPathEditing() const;
    // The separator lines (while shown) and every widget in drawing order; hidden ones draw nothing.
    void drawPanel() const override;
    // Shown, the selected object is at full opacity; hidden, every object is faded.
    void showPanel() override;
    void hidePanel() override;

    // The typed image path: "Image found" (green) when it names a picture that can be read below
    // the folder, else a red reason; false for an empty path, which leaves the label as it was.
    bool checkImagePath();
    // The picture the path names, sharing its pixels with every other record of that file (none
    // draws into them), or nullptr (with the label telling why).
    std::unique_ptr<QM::Bitmap> readImagePath();
    // As readImagePath; rect receives where a new object of the picture goes: its own size (no
    // side below minimumSize) centred in the free view, world px.
    std::unique_ptr<QM::Bitmap> readNewObject(QM::Rect& rect);
    // The centre of the editing area left of the side panel and below the top bar, world px.
    QM::Vec2 freeViewCentre() const;

    // At the bound an add from the editor (its button or a copy) is refused, and the tab's notice
    // shows until there is room again; true when refused.
    bool refusedAtBound();
    // An edit play would not build is refused: the tab shows why in the notice's place until the
    // next click on the panel's buttons, commit of a typed value, click in the view or hiding.
    void refuse(const std::string& notice);
    void clearRefusal();

    // Panel controls that every tab of these modules has.
    void nextPrecreated();
    void togglePathEditing();
    void onPathClick();
    void onPathCommit();
    void onSelectClick();
    void onSelectCommit();
    void resetPosition();
    void resetSize();
    void resetAngle();
    void toggleSizeLock();
    // A value input clicked: commits it while it is being typed, else starts typing into it.
    void onValueClick(const std::string& key);
    void onValueEnter(const std::string& key);
    void startEditing(const std::string& key);
    void stopEditing(const std::string& key);

    std::unique_ptr<QM::ExtBitmapManager> sprites;
    const std::string folder;
    // Index of the selected object; equal to their number when nothing is selected.
    int selected = 0;
    // Names new objects; only clear sets it back.
    int nextKey = 0;
    // Resizing keeps the ratio of width to height (circles always keep it).
    bool sizeLock = false;
    bool resizing = false;
    bool rotating = false;
    const Bound bound;
    // An add was refused at the bound: the tab says so while the module is still full.
    bool limitNotice = false;
    // The notice of the last refused edit; empty when none shows.
    std::string refusal;
    // Built-in image paths below folder, and the one shown last (-1: none yet).
    std::vector<std::string> precreated;
    int precreatedIndex = 0;

    // The smallest side a drag or a typed size leaves, world px: a body needs an extent.
    static constexpr float minimumSize = 5.0f;

protected:
    // The panel's first steps: the base panel, no objects, the built-in image paths (none shown
    // yet) and the buttons' white caption font.
    void startPanel(float* focus, const QM::Rect& panel, std::vector<std::string> builtIn);
    // A level file's object finds no room: it is counted for leftOut, and the first one since the
    // last clear gets an ERROR line. True when the object is to be left out.
    bool leftOutAtBound();
    // Forgets the objects left out and the refusal notice (clear).
    void resetBound();
    // The refusal notice of the tab, in the top bar right above the panel; hidden until refused.
    void createLimitNotice();
    // The values a tab shows beyond position, size and angle (refreshPanel, after those).
    virtual void showValues() {}

    enum class Kind { Label, Button, Input };
    // One panel widget: rect in design units, centred.
    struct Widget {
        std::string key;
        Kind kind;
        QM::Rect rect;
        std::string text;
        // Shared bitmap behind a button or an input; none for a label.
        std::string image;
        int sizeIndex = 12;
        // Inputs: numbers only, and how many characters.
        bool numeric = true;
        int maxLength = 10;
    };
    // Creates the widgets in this order with their callbacks; drawnWidgets holds the draw order.
    void createWidgets(const std::vector<Widget>& list);
    void setWidgetsVisible(bool visible);
    // What a button click or an input's click and Enter do, by widget key; the base knows the
    // buttons every tab has (path, stepping, REMOVE, the RESETs and the size lock).
    virtual void onButtonClick(const std::string& key);
    virtual void onInputClick(const std::string& key);
    virtual void onInputEnter(const std::string& key);
    // Writes a typed value into the selected object; lock: a size keeps the ratio.
    virtual void commitValue(const std::string& key, bool lock);
    // Why the selected object may not go from old to proposed (top-left and size, world px; sized:
    // its size changes, else only its place), as the tab's notice; empty when it may (backgrounds
    // build no body, so always).
    virtual std::string placeRefusal(const QM::Rect& old, const QM::Rect& proposed, bool sized) const;
    // Moves the selected object to proposed, or shows why not and leaves it: true when moved. A
    // rectangle beyond a float (a number typed past it) is never taken.
    bool tryPlace(const QM::Rect& proposed, bool sized);
    // Whether C waits for the path to be typed out (boxes).
    virtual bool centreWaitsForPath() const { return false; }
    // Objects are discs: picked by their round extent, always resized keeping their ratio.
    virtual bool isRound() const { return false; }
    // Background rules of the view: a pick close to the resize handle resizes, and a drag pauses
    // only over the editing area's edge, never ending there.
    virtual bool isBackground() const { return false; }
    // The inputs that Delete waits for and refreshPanel ends.
    std::vector<std::string> inputKeys() const;

    std::vector<Widget> widgets;
    std::vector<std::string> drawnWidgets;

private:
    // Shows the notice while the panel shows: the count bound's while the module is full and an
    // add was refused, else the last refused edit's.
    void showLimitNotice();
    // The furthest a resize drag goes from old toward proposed (both sides in proportion) that
    // placeRefusal takes: it stops at a bound rather than jump back.
    QM::Rect lastSizeWithin(const QM::Rect& old, const QM::Rect& proposed) const;
    bool hits(int index, QM::Vec2 m) const;

    int leftOutCount = 0;
    void click(QM::Vec2 m, float radius);
    void follow(QM::Vec2 m);
    QM::Vec2 rotateHandle(const QM::Rect& r, float angle) const;
};
