#pragma once

#include <string>
#include <vector>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Button.h"
#include "QMALengine/ButtonCallbacks.h"
#include "QMALengine/ButtonStyle.h"
#include "QMALengine/Color.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/KeyedMap.h"
#include "QMALengine/Margins.h"
#include "QMALengine/Rect.h"
#include "QMALengine/TextInput.h"
#include "QMALengine/TextInputCallbacks.h"
#include "QMALengine/TextLabel.h"
#include "QMALengine/Vec2.h"

namespace QM {

class Bitmap;
class FontManager;
class Input;
class RenderContext;

// A keyed store of screen widgets laid out in the 1920 x 1080 design space: buttons, text labels
// and text inputs. `update` hit-tests them against the mouse once per game update and reports
// through the widgets' callbacks, with the widget's key. Owners draw buttons themselves through
// `sprites` (ExtBitmapManager::draw), in the order they choose.
class GUISystem {
public:
    GUISystem(Input* input, RenderContext* renderContext, FontManager* fonts);
    GUISystem(const GUISystem&) = delete;
    GUISystem& operator=(const GUISystem&) = delete;

    // Buttons. rect in design units: its x, y is the centre when centred, else the top-left
    // corner. The source picture is only read, scaled into the button's own image.
    ButtonCallbacks& createButton(const Bitmap* source, const Rect& rect, const std::string& key, bool centred);
    Button* getButton(const std::string& key) const;
    void destroyButton(const std::string& key);
    // The caption style of the buttons created from now on.
    void setNextButtonsFont(const std::string& fontKey, int sizeIndex, const Color& colour);
    // lines: how many caption lines the vertical centring makes room for.
    void setButtonText(const std::string& key, const std::string& text, int lines);
    void setButtonTextStyle(const std::string& key, const std::string& fontKey, int sizeIndex, const Color& colour);
    // In the button image's own px; the caption is squeezed into what is left, not clipped.
    void setButtonTextMargins(const std::string& key, const Margins& margins);
    // At once: the fade of that kind stops.
    void setAlpha(const std::string& key, float alpha);
    void setColor(const std::string& key, const Color& colour);
    // Fades from where the button is now, 0.02 alpha per update.
    void fadeTo(const std::string& key, float alpha);
    // step: distance in r, g, b per update.
    void colorTo(const std::string& key, const Color& colour, float step);
    void setVisible(const std::string& key, bool visible);

    // Once per game update: hover and clicks of the buttons, their fades, then the text inputs'
    // clicks and typing.
    void update();
    // Whether the mouse is over a visible button or text input now: a left press there is theirs,
    // and the owner's own use of the press (a shot, a pick in a view) should leave it alone.
    bool coversMouse() const;

    // Text labels. rect in design units with x, y the centre.
    void createTextLabel(const Rect& rect, const std::string& fontKey, int sizeIndex, const Color& colour,
                         const std::string& text, const std::string& key, const Margins& margins);
    // The same over a picture (only read, scaled into the background), at size index 10.
    void createImageTextLabel(const Rect& rect, const std::string& fontKey, const Color& colour,
                              const std::string& text, const Bitmap* image, const std::string& key,
                              const Margins& margins);
    TextLabel* getTextLabel(const std::string& key) const;
    void destroyTextLabel(const std::string& key);
    void setTextLabelText(const std::string& key, const std::string& text);
    void setTextLabelVisible(const std::string& key, bool visible);
    // The band behind the label's text (TextLabel::backing); renders the text again.
    void setTextLabelBacking(const std::string& key, const Color& backing);
    // TextLabel::keptInPlace; renders the text again.
    void setTextLabelKeptInPlace(const std::string& key, bool kept);
    // Design units between a banded label's text and the edge of its band, across and down.
    static const Vec2 bandPadding;
    void drawTextLabel(const std::string& key) const;

    // Text inputs. rect in design units: x, y the centre when centred, else the top-left corner.
    // The background picture is only read.
    TextInputCallbacks& createTextInput(const Rect& rect, int lines, int maxLength, const std::string& fontKey,
                                        int sizeIndex, const Color& colour, const Bitmap* image,
                                        const std::string& key, bool numeric, const std::string& text,
                                        bool centred, const Margins& margins);
    TextInput* getTextInput(const std::string& key) const;
    // Renders the text again and reports slot 3 only when the text really changes.
    void setTextInputText(const std::string& key, const std::string& text);
    std::string getTextInputText(const std::string& key) const;
    void setTextInputVisible(const std::string& key, bool visible);
    void setTextInputAlpha(const std::string& key, float alpha);
    void drawTextInput(const std::string& key) const;

    // One sprite per button, under the button's key.
    ExtBitmapManager sprites;
    // Backgrounds and text layers of labels and inputs.
    BitmapManager bitmaps;
    RenderContext* renderContext;
    Input* input;
    FontManager* fonts;
    ButtonStyle style;
    // Insertion-ordered (KeyedMap): callbacks fire in the order the widgets were made.
    KeyedMap<Button> buttons;
    KeyedMap<TextLabel> labels;
    KeyedMap<TextInput> inputs;

private:
    void makeLabel(const Rect& rect, const std::string& fontKey, int sizeIndex, const Color& colour,
                   const std::string& text, const Bitmap* picture, const std::string& key, const Margins& margins);
    void renderCaption(Button& button);
    void renderLabelText(const std::string& key, TextLabel& label);
    void renderInputText(const std::string& key, TextInput& input);
    // A background image at the window px the widget covers, transparent, with the picture scaled into it.
    void makeBackground(const std::string& bitmapKey, const Rect& rect, const Bitmap* picture);
    // A text layer's window px per design unit, across and down.
    Vec2 layerScale(const Bitmap& layer) const;
    // The text layer of a label with a band, placed to hold `needed` design units down from the
    // label's top: the label's own place when that is enough, else taller, lifted as a whole as far
    // as it must to stay on the screen.
    void placeBandLayer(const std::string& layerKey, Bitmap& layer, const Rect& label, float needed);
    // The band behind lines of text laid out at the design size, in the layer's px; the letters
    // drawn at glyphScale, lineHeight design units apart.
    void drawBand(const TextLabel& label, int sizeIndex, const Bitmap& layer, float top, float lineHeight,
                  const std::vector<std::string>& lines, float glyphScale);
    // For a label kept in place: the lines of its text and the fraction of its size they are drawn
    // at, the largest (1 at most) at which they fit `room` design units down.
    float keptInPlaceShrink(const TextLabel& label, int sizeIndex, float wrapWidth, Vec2 scale, float glyphScale,
                            float room, std::vector<std::string>& lines);
    void targetBackbuffer() const;
    void updateButtons(Vec2 mouse, bool leftPressed);
    void updateTextInputs(Vec2 mouse, bool leftPressed);
};

} // namespace QM
