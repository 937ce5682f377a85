#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Rect.h"
#include "level/LevelModule.h"

// The level's ground lines, kept as the physics world's surfaces under the decimal texts of their
// numbers "0" to `count`. Removed lines leave their numbers free and numbers are never handed
// out again, so everything that visits all lines tries every number from 0 to `count`.
class Surfaces : public LevelModule {
public:
    explicit Surfaces(const QM::Services& services);
    ~Surfaces() override;

    // Removes every line; numbering starts again at 0.
    void clear() override;
    bool isEmpty() const override { return noSurfaceExists(); }
    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;

    // True when no ground line exists under any number from 0 to `count`.
    bool noSurfaceExists() const;
    static std::string keyOf(int number) { return std::to_string(number); }

    // The line that clicks create or extend; its line need not exist.
    int current = 0;
    // The highest line number in use.
    int count = 0;
    // New points go before the first point (true) or after the last one (false).
    bool editFirst = false;
    bool hoverLast = false;
    bool hoverFirst = false;
};
