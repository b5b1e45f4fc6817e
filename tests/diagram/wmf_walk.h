// SPDX-License-Identifier: MIT
#pragma once
// A reader of the placeable metafiles the diagram writes, for the byte-level tests: the
// two headers, and a walk over the records that replays the object table.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vordalix::test {

inline std::uint16_t u16(const std::string& b, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
inline std::uint32_t u32(const std::string& b, std::size_t at)
{
    return static_cast<std::uint32_t>(u16(b, at)) | (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}
inline std::int16_t i16(const std::string& b, std::size_t at) { return static_cast<std::int16_t>(u16(b, at)); }

struct WmfRecord {
    std::uint32_t size = 0;  // words
    std::uint16_t function = 0;
    std::size_t offset = 0;  // of the record in the file
    std::vector<std::uint16_t> params;
};

struct WmfWalk {
    std::vector<WmfRecord> records;
    std::vector<std::string> errors;  // empty when the file is sound
    std::uint32_t largest = 0;
    int highest_object = -1;
};

// Walks the records from the end of the headers. Checks that every record lies inside
// the file, that the walk ends exactly with the end record at the end of the file, and
// that every object is created at the lowest free index and selected or deleted only
// while it exists.
inline WmfWalk wmf_walk(const std::string& b)
{
    WmfWalk w;
    const std::size_t start = 22 + 18;
    if (b.size() < start) {
        w.errors.push_back("file shorter than its headers");
        return w;
    }
    const std::uint16_t objects = u16(b, 22 + 10);
    std::vector<bool> used(objects, false);
    std::size_t pos = start;
    bool ended = false;
    while (pos + 6 <= b.size()) {
        WmfRecord r;
        r.offset = pos;
        r.size = u32(b, pos);
        r.function = u16(b, pos + 4);
        if (r.size < 3 || pos + 2 * static_cast<std::size_t>(r.size) > b.size()) {
            w.errors.push_back("record at " + std::to_string(pos) + " has a bad size");
            return w;
        }
        for (std::size_t k = 3; k < r.size; ++k)
            r.params.push_back(u16(b, pos + 2 * k));
        w.largest = std::max(w.largest, r.size);
        const auto f = r.function;
        if (f == 0x02FA || f == 0x02FB || f == 0x02FC) {
            std::size_t free = 0;
            while (free < used.size() && used[free])
                ++free;
            if (free == used.size())
                w.errors.push_back("object table full at " + std::to_string(pos));
            else
                used[free] = true;
            w.highest_object = std::max(w.highest_object, static_cast<int>(free));
        } else if (f == 0x012D || f == 0x01F0) {
            const std::size_t index = r.params.empty() ? 0xFFFF : r.params[0];
            if (index >= used.size() || !used[index])
                w.errors.push_back("object " + std::to_string(index) + " not there at " + std::to_string(pos));
            else if (f == 0x01F0)
                used[index] = false;
        }
        pos += 2 * static_cast<std::size_t>(r.size);
        w.records.push_back(r);
        if (f == 0) {
            ended = true;
            if (r.size != 3)
                w.errors.push_back("end record of size " + std::to_string(r.size));
            break;
        }
    }
    if (!ended)
        w.errors.push_back("no end record");
    else if (pos != b.size())
        w.errors.push_back("bytes after the end record");
    return w;
}

// The text of a text-out record.
inline std::string wmf_text(const WmfRecord& r)
{
    std::string text;
    const std::size_t n = r.params[0];
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint16_t w = r.params[1 + k / 2];
        text.push_back(static_cast<char>(k % 2 == 0 ? (w & 0xFF) : (w >> 8)));
    }
    return text;
}

}  // namespace vordalix::test
