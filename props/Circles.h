#pragma once

#include "props/PropModule.h"

// The level's circles: round physics props, always resized with their ratio kept. During a run
// each has the body "c_" + its key.
class Circles : public PropModule {
public:
    explicit Circles(const QM::Services& services) : PropModule(services, true) {}
};
