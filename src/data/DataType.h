// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record layouts of the two data files. Both are byte-exact: no padding, no alignment.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin {

// A text of fixed capacity N stored in N + 1 bytes: a length byte, then the characters.
// Bytes past the length are not part of the text. A length byte above the capacity is
// outside the format; it is read as the capacity, so a text never takes bytes from beyond
// its own field.
template <std::size_t N>
struct CountedText {
    static constexpr std::size_t Capacity = N;
    std::uint8_t length = 0;
    char chars[N] = {};

    std::string_view view() const { return std::string_view(chars, length <= N ? length : N); }
    std::string text() const { return std::string(view()); }
    // Stores `value`, cut to the capacity; unused bytes are zeroed.
    void assign(const std::string& value) {
        std::size_t n = value.size() <= N ? value.size() : N;
        length = static_cast<std::uint8_t>(n);
        for (std::size_t i = 0; i < N; ++i) chars[i] = i < n ? value[i] : '\0';
    }
};

// One pipe catalogue record, 77 bytes.
struct PipeRecord {
    CountedText<10> Nps;
    CountedText<10> OutsideDiameter;
    CountedText<10> WallThickness;
    CountedText<10> UnitWeight;
    CountedText<10> ApiDesignation;
    CountedText<10> Identification;
    CountedText<10> Schedule;
};

// One alloy material record, 84 bytes.
struct AlloyRecord {
    CountedText<30> SpareText;
    CountedText<41> GradeName;
    CountedText<10> WeightPercent;
};

static_assert(sizeof(PipeRecord) == 77 && alignof(PipeRecord) == 1);
static_assert(sizeof(AlloyRecord) == 84 && alignof(AlloyRecord) == 1);

} // namespace tavrin
