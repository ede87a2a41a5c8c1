#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "uml/UMLModel.h"

namespace {

std::vector<UMLUserData*> entries(const UserDataList& list) {
    return {list.begin(), list.end()};
}

} // namespace

// A list in lent room fills it, then moves to the heap with every entry and never writes
// the room again; copies and erasures behave as a vector's.
TEST(UserDataList, LentRoomIsFilledThenLeftForTheHeap) {
    std::array<UMLUserData, 10> data;
    std::array<UMLUserData*, 4> room{};
    UserDataList list;
    list.lendRoom(room.data(), room.size());
    ASSERT_EQ(list.capacity(), 4u);
    std::vector<UMLUserData*> expected;
    for (std::size_t i = 0; i < 4; ++i) {
        list.push_back(&data[i]);
        expected.push_back(&data[i]);
    }
    EXPECT_EQ(list.data(), room.data());
    const auto filled = room;
    for (std::size_t i = 4; i < data.size(); ++i) {
        list.push_back(&data[i]);
        expected.push_back(&data[i]);
    }
    EXPECT_NE(list.data(), room.data());
    EXPECT_EQ(entries(list), expected);
    list.erase(list.begin(), list.begin() + 2);
    list[0] = nullptr;
    EXPECT_EQ(room, filled);

    const UserDataList copy = list;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    list.shrink_to_fit();
    EXPECT_EQ(list.capacity(), list.size());
    EXPECT_EQ(entries(list), std::vector<UMLUserData*>(expected.begin() + 3, expected.end()));
    EXPECT_EQ(copy.size(), expected.size() - 2);
    EXPECT_EQ(copy[0], nullptr);
}

// Room is lent only to a list without room; an empty list gives lent room back, and a moved
// list takes the room with it.
TEST(UserDataList, RoomIsLentOnlyToAListWithout) {
    UMLUserData a, b;
    std::array<UMLUserData*, 8> room{}, other{};

    UserDataList owning{&a};
    owning.lendRoom(room.data(), room.size());
    EXPECT_NE(owning.data(), room.data());
    EXPECT_EQ(entries(owning), std::vector<UMLUserData*>{&a});

    UserDataList lent;
    lent.lendRoom(room.data(), room.size());
    lent.lendRoom(other.data(), other.size());
    lent.push_back(&b);
    EXPECT_EQ(room[0], &b);
    UserDataList moved = std::move(lent);
    EXPECT_EQ(moved.data(), room.data());
    EXPECT_EQ(lent.capacity(), 0u);

    moved.shrink_to_fit(); // lent room that holds entries stays
    EXPECT_EQ(moved.data(), room.data());
    moved.clear();
    moved.shrink_to_fit();
    EXPECT_EQ(moved.capacity(), 0u);
    moved = {&a, &b};
    EXPECT_EQ(entries(moved), (std::vector<UMLUserData*>{&a, &b}));
    EXPECT_EQ(room[1], nullptr);
}
