#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/KeyedMap.h"

namespace {

// Counts the records alive, to see that the map frees what it drops.
struct Record {
    explicit Record(int value, int* alive) : value(value), alive(alive) { ++*alive; }
    ~Record() { --*alive; }
    int value;
    int* alive;
};

TEST(KeyedMap, KeepsInsertionOrderFreesWhatItDropsAndReplacesInPlace)
{
    int alive = 0;
    {
        QM::KeyedMap<Record> map;
        for (const char* key : {"10", "2", "b", "a"})
            map.insert(key, std::make_unique<Record>(static_cast<int>(map.size()), &alive));
        EXPECT_EQ(map.keys(), (std::vector<std::string>{"10", "2", "b", "a"}));
        EXPECT_EQ(alive, 4);

        // A record inserted under a present key replaces the old one where it stood.
        map.insert("2", std::make_unique<Record>(99, &alive));
        EXPECT_EQ(alive, 4);
        EXPECT_EQ(map.keys(), (std::vector<std::string>{"10", "2", "b", "a"}));
        EXPECT_EQ(map.find("2")->value, 99);

        // Taking one keeps the others in order and reachable by key.
        EXPECT_NE(map.take("10"), nullptr);
        EXPECT_EQ(alive, 3);
        EXPECT_EQ(map.take("10"), nullptr);
        EXPECT_EQ(map.keys(), (std::vector<std::string>{"2", "b", "a"}));
        EXPECT_EQ(map.find("a")->value, 3);
        EXPECT_EQ(map.find("A"), nullptr);
        EXPECT_FALSE(map.contains("10"));
    }
    EXPECT_EQ(alive, 0);
}

} // namespace
