#pragma once
// The user data that other subsystems hang on one model element: a short list of pointers,
// used as a vector is. Its room comes from the heap, or from the owner of the element: a
// loaded model hands out room for the first entries of many lists in one go, so that the
// metric records of tens of thousands of elements cost no allocation each. Only room from
// the heap is released by the list; room lent to it must live as long as the list does.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

class UMLUserData;

class UserDataList {
public:
    using value_type = UMLUserData*;
    using size_type = std::size_t;
    using iterator = UMLUserData**;
    using const_iterator = UMLUserData* const*;

    UserDataList() = default;
    UserDataList(std::initializer_list<UMLUserData*> entries);
    UserDataList(const UserDataList& other);
    UserDataList(UserDataList&& other) noexcept;
    UserDataList& operator=(const UserDataList& other);
    UserDataList& operator=(UserDataList&& other) noexcept;
    UserDataList& operator=(std::initializer_list<UMLUserData*> entries);
    ~UserDataList();

    iterator begin() { return data_; }
    iterator end() { return data_ + size_; }
    const_iterator begin() const { return data_; }
    const_iterator end() const { return data_ + size_; }
    UMLUserData** data() { return data_; }
    UMLUserData* const* data() const { return data_; }
    UMLUserData*& operator[](std::size_t n) { return data_[n]; }
    UMLUserData* operator[](std::size_t n) const { return data_[n]; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }

    void push_back(UMLUserData* entry) {
        if (size_ == capacity_)
            reallocate(capacity_ == 0 ? 1 : std::size_t{capacity_} * 2);
        data_[size_++] = entry;
    }
    // Removes the entries in [first, last); returns where the entry after them now stands.
    iterator erase(const_iterator first, const_iterator last);
    void clear() { size_ = 0; }
    void reserve(std::size_t capacity) {
        if (capacity > capacity_)
            reallocate(capacity);
    }
    // Releases the room beyond the entries, where it came from the heap; an empty list gives
    // up lent room too.
    void shrink_to_fit();

    // Makes `room`, which has space for `capacity` entries and which the caller keeps alive
    // as long as this list, the room of a list that has none yet; a list with room keeps
    // its own. The list moves to the heap only when it outgrows the room.
    void lendRoom(UMLUserData** room, std::size_t capacity);

private:
    void reallocate(std::size_t capacity);
    void release();

    UMLUserData** data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
    bool owned_ = false; // data_ came from the heap and goes with the list
};
