#pragma once

#include "QMALengine/GameCore.h"

// The application object. For now the smallest one the run loop needs: it opens the window and
// runs until the window is closed.
class Game : public QM::GameCore {
protected:
    void init() override;
    void load() override;
    void update() override;
    void draw() override;
    void unload() override;
};
