// The dialogs in a run: a card per dialog, opened once when the player walks into its area.

#include "actors/Dialogs.h"

#include "QMALengine/Color.h"
#include "QMALengine/DialogSystem.h"
#include "QMALengine/Utilities.h"
#include "level/RunRules.h"

namespace {

const char* const designKey = "design";
// The 500 x 500 page in the middle of the 1920 x 1080 design space.
const QM::Rect cardRect(710.0f, 290.0f, 500.0f, 500.0f);

} // namespace

void Dialogs::loadAssets()
{
    dialogSystem->createDesign("Resources/Designes/QM-design_g.png", "font", designKey, QM::Color::white());
}

void Dialogs::applyCardLook(const DialogRecord& record)
{
    // One design serves every card and a card's page is drawn when it is made, so the look is
    // written again before each card.
    QM::Design* design = dialogSystem->getDesign(designKey);
    design->titleSizeIndex = record.titleSize;
    design->textSizeIndex = record.textSize;
    design->titleColour = QM::Color::white();
    design->textColour = QM::Color::white();
    design->titleAlignment = 1;
    design->textAlignment = 1;
    // Page px: title and text 10 from the sides, the title 10 and the text 110 below the top.
    design->margins = QM::Margins{10.0f, 10.0f, 10.0f, 10.0f};
}

void Dialogs::startRun()
{
    for (DialogRecord& record : records) {
        applyCardLook(record);
        QM::CardCallbacks& callbacks =
            dialogSystem->createCard(designKey, cardRect, record.title, record.text, record.key);
        // Slot 1 of a card: its CLOSE button was clicked.
        callbacks.slots[1] = [this](const std::string& key) { onCardClosed(key); };
        record.triggered = false;
    }
}

void Dialogs::stopRun()
{
    for (const DialogRecord& record : records)
        dialogSystem->destroyCard(record.key);
}

void Dialogs::runTick(const RunTick& tick)
{
    if (!tick.ended)
        update(tick.playerRect);
}

void Dialogs::update(const QM::Rect& playerRect)
{
    for (DialogRecord& record : records) {
        if (record.triggered || !run::rectsTouch(record.triggerArea, playerRect))
            continue;
        QM::Card* card = dialogSystem->getCard(record.key);
        card->open = true;
        if (record.delay > 0.0f)
            card->countdown = QM::secondsToTicks(record.delay, run::ticksPerSecond);
        record.triggered = true;
    }
}

void Dialogs::onCardClosed(const std::string& key)
{
    QM::Card* card = dialogSystem->getCard(key);
    card->open = false;
    card->countdown = -1;
}

void Dialogs::closeCards()
{
    for (const DialogRecord& record : records) {
        QM::Card* card = dialogSystem->cards.find(record.key);
        if (!card)
            continue;
        card->open = false;
        card->countdown = -1;
    }
}
