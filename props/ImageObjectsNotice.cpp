// The tab's notice above the panel and the edits it refuses: an add past the count bound, and a
// place or size that the module's bodies could not be built at.

#include "props/ImageObjects.h"

#include <cmath>

#include "QMALengine/GUISystem.h"
#include "level/NoticeLook.h"

namespace {

const QM::Color white(1.0f, 1.0f, 1.0f, 1.0f);
const QM::Margins noMargins{0.0f, 0.0f, 0.0f, 0.0f};

const char* const limitKey = "limit";
// Design px: where the top bar is free left of the panel, right of the view toggles (which end
// at 1218). The longest notice needs some 600 px at its size.
constexpr float noticeLeft = 1228.0f;

bool isFinite(const QM::Rect& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

QM::Rect between(const QM::Rect& a, const QM::Rect& b, float t)
{
    return QM::Rect(a.x, a.y, a.w + (b.w - a.w) * t, a.h + (b.h - a.h) * t);
}

} // namespace

void ImageObjects::createLimitNotice()
{
    // The panel's rows leave no free band for it: it sits in the top bar above the panel and left
    // of it, under Run and Import/Export (y 77 to 113 design px).
    const QM::Rect& p = panelRect;
    const float right = p.x + p.w;
    gui->createTextLabel(QM::Rect((noticeLeft + right) * 0.5f, p.y - 25.0f, right - noticeLeft, 36.0f), "font", 8,
                         white, "", limitKey, noMargins);
    gui->setTextLabelBacking(limitKey, NoticeLook::backing);
    gui->setTextLabelVisible(limitKey, false);
    drawnWidgets.push_back(limitKey);
}

void ImageObjects::showLimitNotice()
{
    if (widgets.empty())
        return;
    // The count's notice stays until there is room again.
    if (!isFull())
        limitNotice = false;
    const bool shown = limitNotice || !refusal.empty();
    if (shown)
        gui->setTextLabelText(limitKey, limitNotice ? "No more " + std::string(bound.tabName) + ": " +
                                                          std::to_string(bound.most) + " is the most"
                                                    : refusal);
    gui->setTextLabelVisible(limitKey, panelVisible && shown);
}

bool ImageObjects::refusedAtBound()
{
    if (!isFull())
        return false;
    refusal.clear();
    limitNotice = true;
    showLimitNotice();
    return true;
}

void ImageObjects::refuse(const std::string& notice)
{
    limitNotice = false;
    refusal = notice;
    showLimitNotice();
}

void ImageObjects::clearRefusal()
{
    if (refusal.empty())
        return;
    refusal.clear();
    showLimitNotice();
}

std::string ImageObjects::placeRefusal(const QM::Rect&, const QM::Rect&, bool) const { return ""; }

bool ImageObjects::tryPlace(const QM::Rect& proposed, bool sized)
{
    QM::Rect* r = selectedRect();
    const std::string why = placeRefusal(*r, proposed, sized);
    if (!why.empty()) {
        refuse(why);
        return false;
    }
    if (!isFinite(proposed))
        return false;
    *r = proposed;
    return true;
}

QM::Rect ImageObjects::lastSizeWithin(const QM::Rect& old, const QM::Rect& proposed) const
{
    // Halving the step 24 times comes within a float's step of the furthest size taken.
    float taken = 0.0f, refused = 1.0f;
    for (int i = 0; i < 24; ++i) {
        const float t = (taken + refused) * 0.5f;
        if (placeRefusal(old, between(old, proposed, t), true).empty())
            taken = t;
        else
            refused = t;
    }
    return between(old, proposed, taken);
}
