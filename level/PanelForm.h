#pragma once

#include <functional>
#include <string>
#include <vector>

#include "QMALengine/ButtonCallbacks.h"
#include "QMALengine/Rect.h"
#include "QMALengine/TextInputCallbacks.h"

class LevelModule;

// The widgets of one editor side panel, made in the owner's GUI system: labels, buttons that
// brighten under the mouse, number inputs with the panel's edit pattern, and the grey separator
// lines. It shows, hides and draws them all in one order and knows which input is being edited.
// All rectangles are design units with (x, y) the centre.
class PanelForm {
public:
    enum class Kind { Label, Button, Input };

    // What an input does with a committed text (its key is passed along).
    using Commit = std::function<void(const std::string& key)>;
    // Whether a click may start or commit an edit now.
    using Guard = std::function<bool()>;

    explicit PanelForm(LevelModule& owner);

    // White text of the given font size index (points / 3) centred in rect, no background.
    void label(const std::string& key, const QM::Rect& rect, const std::string& text, int sizeIndex);
    // The same over a scaled copy of the shared picture imageKey, at size index 10.
    void imageLabel(const std::string& key, const QM::Rect& rect, const std::string& text, const std::string& imageKey);
    // A button over a scaled copy of the shared picture imageKey, resting at alpha 0.7 and fading
    // to 1.0 while hovered (0.02 per update). An empty text leaves the button bare; sizeIndex is the
    // caption's size. The click is the caller's to wire.
    QM::ButtonCallbacks& button(const std::string& key, const QM::Rect& rect, const std::string& imageKey,
                                const std::string& text, int sizeIndex);
    // A numeric input (digits, '.', a leading '-') over the shared picture "button", at most
    // maxLength characters, with the edit pattern:
    // - a click while not editing (only when editable allows it) refreshes the panel, then starts
    //   the edit: focus, alpha 1.0, and the text emptied when clearOnEdit;
    // - a click while editing (again only when editable allows it) or Enter commits: commit runs,
    //   then the panel refreshes, which ends the edit.
    // An empty editable allows always.
    void input(const std::string& key, const QM::Rect& rect, int maxLength, int sizeIndex, const std::string& text,
               Commit commit, Guard editable = {}, bool clearOnEdit = false);
    // A grey line across the panel, offset design units below its top edge.
    void separator(float offset);

    // The order of showing, hiding and drawing; by default the order of creation.
    void setOrder(std::vector<std::string> keys);
    // Every widget, in order (hidden widgets neither react nor draw).
    void setVisible(bool visible);
    // The separators while the panel shows, then every visible widget in order.
    void draw() const;
    // Every input leaves its edit and rests at alpha 0.7.
    void endEdits();
    // An input of the panel is being edited.
    bool isEditing() const;
    // Whether the panel has been built (its widgets exist).
    bool isBuilt() const { return !order.empty(); }

    // The owner's full refresh, run around every commit.
    std::function<void()> refresh;

    // Alpha of the panel's widgets at rest.
    static constexpr float restAlpha = 0.7f;
    // The shown text of a number: two decimals, cut.
    static std::string number(float value);

private:
    struct Entry {
        std::string key;
        Kind kind;
    };
    void clicked(const std::string& key, const Commit& commit, const Guard& editable, bool clearOnEdit);
    void committed(const std::string& key, const Commit& commit);
    Kind kindOf(const std::string& key) const;

    LevelModule& owner;
    std::vector<Entry> created;
    std::vector<Entry> order;
};
