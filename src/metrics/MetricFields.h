#pragma once
// The fields of a metrics file's element value lines, shared by the reader and by the
// lookahead that finds their elements ahead of it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The fields of an element value line are separated by runs of commas; empty fields are
// dropped. Only the first (the element's id) and the last (the value) matter.
struct ValueFields {
    std::string_view first;
    std::string_view last;
};

// Whether the n characters at a and at b are the same. Ids are short: for eight to sixteen
// characters two overlapping words are compared, which costs less than a call.
inline bool sameChars(const char* a, const char* b, std::size_t n) {
    if (n < 8 || n > 16)
        return std::memcmp(a, b, n) == 0;
    std::uint64_t headA, headB, tailA, tailB;
    std::memcpy(&headA, a, 8);
    std::memcpy(&headB, b, 8);
    std::memcpy(&tailA, a + n - 8, 8);
    std::memcpy(&tailB, b + n - 8, 8);
    return ((headA ^ headB) | (tailA ^ tailB)) == 0;
}

// `expected` is the id the line most likely starts with, or empty: when the line's first
// field is that id, `sameAsExpected` is set and the line is not searched for its first
// comma.
inline bool splitFields(std::string_view line, std::string_view expected, ValueFields& fields,
                        bool& sameAsExpected) {
    sameAsExpected = false;
    const char* begin = line.data();
    const char* end = begin + line.size();
    while (begin != end && *begin == ',')
        ++begin;
    if (begin == end)
        return false;
    while (end[-1] == ',') // stops at the field found above at the latest
        --end;
    const auto length = static_cast<std::size_t>(end - begin);
    const char* firstEnd;
    if (!expected.empty() && expected.size() <= length &&
        (expected.size() == length || begin[expected.size()] == ',') &&
        sameChars(begin, expected.data(), expected.size())) {
        firstEnd = begin + expected.size();
        sameAsExpected = true;
    } else {
        const auto* comma = static_cast<const char*>(std::memchr(begin, ',', length));
        firstEnd = comma ? comma : end;
    }
    fields.first = std::string_view(begin, static_cast<std::size_t>(firstEnd - begin));
    // With more than one field the last starts after the last comma before the end.
    const char* lastBegin = end;
    if (firstEnd == end)
        lastBegin = begin;
    else
        while (lastBegin[-1] != ',')
            --lastBegin;
    fields.last = std::string_view(lastBegin, static_cast<std::size_t>(end - lastBegin));
    return true;
}

inline bool splitFields(std::string_view line, ValueFields& fields) {
    bool same;
    return splitFields(line, std::string_view(), fields, same);
}
