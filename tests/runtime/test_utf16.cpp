// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include <gtest/gtest.h>

#include "runtime/Utf16.h"

using namespace tavrin;

// Windows names come as UTF-16, which need not be valid Unicode: every one survives the trip
// through the program's byte strings.
TEST(Utf16, EveryUtf16TextSurvivesTheTripThroughBytes) {
    const std::u16string texts[] = {
        u"",
        u"PipeData 01.dbs",
        u"\u00e9t\u00e9",
        u"\u7ba1",
        u"\U0001F527",
        std::u16string(1, char16_t(0xD800)),                                  // a lone high surrogate
        std::u16string{char16_t(0xDC00), u'x', char16_t(0xD83D)},             // lone ones around a letter
        std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDD27)}, // a lone one before a pair
    };
    for (const std::u16string& text : texts) EXPECT_EQ(utf16FromWtf8(wtf8FromUtf16(text)), text);
    EXPECT_EQ(wtf8FromUtf16(u"\u00e9\u7ba1\U0001F527"), "\xc3\xa9\xe7\xae\xa1\xf0\x9f\x94\xa7");
    EXPECT_EQ(wtf8FromUtf16(std::u16string(1, char16_t(0xD800))), "\xed\xa0\x80");
}

// A byte string that is not UTF-8 (a Latin-1 name, a cut sequence, an overlong form) keeps each
// byte that does not decode as the character of its value.
TEST(Utf16, BytesThatDoNotDecodeStandForThemselves) {
    EXPECT_EQ(utf16FromWtf8("caf\xe9"), u"caf\u00e9");
    EXPECT_EQ(utf16FromWtf8("\xe7\xae"), (std::u16string{char16_t(0xE7), char16_t(0xAE)}));
    EXPECT_EQ(utf16FromWtf8("\xc0\xaf"), (std::u16string{char16_t(0xC0), char16_t(0xAF)}));
    EXPECT_EQ(utf16FromWtf8("\xf4\x90\x80\x80"),
              (std::u16string{char16_t(0xF4), char16_t(0x90), char16_t(0x80), char16_t(0x80)}));
}
