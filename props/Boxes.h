#pragma once

#include "props/PropModule.h"

// The level's boxes: rectangular physics props. During a run each has the body "b_" + its key.
class Boxes : public PropModule {
public:
    explicit Boxes(const QM::Services& services) : PropModule(services, false) {}

    // Resizing keeps the width-to-height ratio.
    bool sizeLock = false;
};
