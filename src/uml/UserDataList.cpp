/*
 * Stores user-data pointers in a growable array with 32-bit size and capacity. The storage is
 * either heap memory the list allocated and owns, or caller-provided room borrowed through
 * lendRoom and never freed here. The copy, move and list assignments build on reserve, reallocate
 * and release, with release the one place that frees memory.
 */
#include "uml/UserDataList.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

UserDataList::UserDataList(std::initializer_list<UMLUserData*> entries) {
    *this = entries;
}

UserDataList::UserDataList(const UserDataList& other) {
    *this = other;
}

UserDataList::UserDataList(UserDataList&& other) noexcept {
    *this = std::move(other);
}

// Zeroing size_ first means any reallocation inside reserve copies no stale entries. Only pointers
// are copied; the other list's storage is never shared.
UserDataList& UserDataList::operator=(const UserDataList& other) {
    if (this != &other) {
        size_ = 0;
        reserve(other.size_);
        std::copy(other.begin(), other.end(), data_);
        size_ = other.size_;
    }
    return *this;
}

// The buffer is taken as is, borrowed room included, so a list moved from a lent buffer still
// depends on that room. The source is left empty and non-owning.
UserDataList& UserDataList::operator=(UserDataList&& other) noexcept {
    if (this != &other) {
        release();
        data_ = other.data_;
        size_ = other.size_;
        capacity_ = other.capacity_;
        owned_ = other.owned_;
        other.data_ = nullptr;
        other.size_ = other.capacity_ = 0;
        other.owned_ = false;
    }
    return *this;
}

UserDataList& UserDataList::operator=(std::initializer_list<UMLUserData*> entries) {
    size_ = 0;
    reserve(entries.size());
    std::copy(entries.begin(), entries.end(), data_);
    size_ = static_cast<std::uint32_t>(entries.size());
    return *this;
}

UserDataList::~UserDataList() {
    release();
}

// Constant positions are turned into writable pointers by offset, and the tail is shifted down.
// For example, with size 5, erasing [1,3) moves entries 3 and 4 to slots 1 and 2, leaving size 3.
// An empty range changes nothing.
UserDataList::iterator UserDataList::erase(const_iterator first, const_iterator last) {
    auto* const at = data_ + (first - data_);
    auto* const rest = data_ + (last - data_);
    std::copy(rest, end(), at);
    size_ -= static_cast<std::uint32_t>(rest - at);
    return at;
}

// Borrowed storage that still holds entries is kept, because it cannot be resized. An empty list
// drops its storage through release, whether owned or borrowed.
void UserDataList::shrink_to_fit() {
    if (size_ == capacity_ || (!owned_ && size_ > 0))
        return;
    if (size_ == 0) {
        release();
        return;
    }
    reallocate(size_);
}

// The room is accepted only while the list has no capacity, the capacity is nonzero and it fits in
// 32 bits; otherwise the call silently does nothing.
void UserDataList::lendRoom(UMLUserData** room, std::size_t capacity) {
    if (capacity_ > 0 || capacity == 0 || capacity > std::numeric_limits<std::uint32_t>::max())
        return;
    data_ = room;
    capacity_ = static_cast<std::uint32_t>(capacity);
    owned_ = false;
}

void UserDataList::reallocate(std::size_t capacity) {
    if (capacity > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("user data list too long");
    UMLUserData** const room = std::allocator<UMLUserData*>().allocate(capacity);
    std::copy(begin(), end(), room);
    // The size is saved because release zeroes size_.
    const std::uint32_t size = size_;
    release();
    data_ = room;
    size_ = size;
    capacity_ = static_cast<std::uint32_t>(capacity);
    owned_ = true;
}

// Only owned memory is deallocated; borrowed room is left to whoever lent it.
void UserDataList::release() {
    if (owned_)
        std::allocator<UMLUserData*>().deallocate(data_, capacity_);
    data_ = nullptr;
    size_ = capacity_ = 0;
    owned_ = false;
}
