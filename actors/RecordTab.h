#pragma once

#include <vector>

#include "actors/ObjectTab.h"

// An object tab whose objects are one record each, kept in order (index 0 first): the list, its
// count for the shared editing and the counter that names new objects.
template <class Record>
class RecordTab : public ObjectTab {
public:
    using ObjectTab::ObjectTab;

    bool isEmpty() const override { return records.empty(); }
    std::vector<Record> getRecords() const { return records; }

    std::vector<Record> records;
    // Names new objects and only goes up, so a removed object's key is never reused; whether
    // clear sets it back is each module's own.
    int nextKey = 0;

protected:
    int objectCount() const override { return static_cast<int>(records.size()); }
};
