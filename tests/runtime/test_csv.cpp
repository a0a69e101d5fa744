// SPDX-License-Identifier: GPL-3.0-or-later
// CSV text: the reading rules, the quoting, and the lines that a refused text is reported on.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/Csv.h"

using namespace tavrin;

namespace {

// Feeds texts to parseCsv and CsvReader and compares the fields and start lines of the rows, or
// the line and reason of the CsvError. What csvField and csvRecord write is read back through the
// same parser, so the two directions are held to one set of rules. The reader pulls its text
// through a callback, which lets the tests choose how the bytes are split up or supply a text
// without end.
std::vector<std::vector<std::string>> fieldsOf(const std::vector<CsvRow>& rows) {
    std::vector<std::vector<std::string>> out;
    for (const auto& row : rows) out.push_back(row.fields);
    return out;
}

std::vector<std::size_t> linesOf(const std::vector<CsvRow>& rows) {
    std::vector<std::size_t> out;
    for (const auto& row : rows) out.push_back(row.line);
    return out;
}

} // namespace

TEST(Csv, ReadsQuotedFieldsLineEndsAndReportsStartLines) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::vector<std::string>> fields;
        std::vector<std::size_t> lines;
    };
    const std::vector<Case> cases = {
        {"plain LF", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"CRLF and no final line end", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"quoted comma and doubled quote", "\"1,5\",\"say \"\"hi\"\"\"\n", {{"1,5", "say \"hi\""}}, {1}},
        {"newline inside quotes moves the line count",
         "\"a\nb\r\nc\",x\ny,z\n",
         {{"a\nb\r\nc", "x"}, {"y", "z"}},
         {1, 4}},
        {"empty fields and empty quoted field", ",,\"\"\n", {{"", "", ""}}, {1}},
        {"blanks are part of the field", " 40 , x\n", {{" 40 ", " x"}}, {1}},
        {"empty lines are skipped", "a\n\n\r\nb\n", {{"a"}, {"b"}}, {1, 4}},
        {"latin-1 bytes pass through", "\xe9t\xe9,\"\xb5\"\n", {{"\xe9t\xe9", "\xb5"}}, {1}},
    };
    for (const auto& c : cases) {
        const auto rows = parseCsv(c.text);
        EXPECT_EQ(fieldsOf(rows), c.fields) << c.name;
        EXPECT_EQ(linesOf(rows), c.lines) << c.name;
    }
}

TEST(Csv, RefusesBrokenQuotingWithItsLine) {
    struct Case {
        std::string text;
        std::size_t line;
    };
    const std::vector<Case> cases = {
        {"a,b\nc,d\"e\n", 2},              // quote inside an unquoted field
        {"a\n\"x\"y,z\n", 2},              // text after the closing quote
        {"a\nb\n\"open\nstill open\n", 3}, // never closed: reported where it opened
        {"a\rb\n", 1},                     // lone carriage return
    };
    for (const auto& c : cases) {
        try {
            parseCsv(c.text);
            // A recorded failure instead of a fatal one lets the remaining cases run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const CsvError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text << ": " << e.what();
        }
    }
}

TEST(Csv, WrittenRecordsReadBackUnchanged) {
    const std::vector<std::string> fields = {"",         "plain",    "a,b", "say \"x\"", "two\nlines",
                                             "cr\r\nlf", " padded ", "\"",  "\xe9"};
    // The second record shows that the first ends with its own line end; without it, "next" would
    // run on into the last field.
    const std::string text = csvRecord(fields) + csvRecord({"next"});
    EXPECT_EQ(csvField("plain"), "plain");
    EXPECT_EQ(csvField("a,b"), "\"a,b\"");
    const auto rows = parseCsv(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fields, fields);
    EXPECT_EQ(rows[1].fields, std::vector<std::string>{"next"});
    EXPECT_EQ(rows[1].line, 4u);
}

namespace {

// The same text handed to the reader `step` bytes at a time.
std::vector<CsvRow> readInSteps(const std::string& text, std::size_t step) {
    std::size_t offset = 0;
    CsvReader reader([&](char* into, std::size_t room) {
        // The count is limited by the reader's room, the step and what is left. At the end of the
        // text it becomes 0, which is the only sign of the end the reader gets, so the step itself
        // must not be 0.
        const std::size_t n = std::min({room, step, text.size() - offset});
        text.copy(into, n, offset);
        offset += n;
        return n;
    });
    std::vector<CsvRow> rows;
    // One row object is used for all the calls, so each result is copied out before the next call
    // fills it again.
    for (CsvRow row; reader.next(row);) rows.push_back(row);
    return rows;
}

} // namespace

TEST(Csv, ByteOrderMarkAtTheStartIsNotPartOfTheText) {
    // The mark is kept in its own string because a hexadecimal escape takes in all the hex digits
    // that follow: written directly before "case", the last escape would swallow the "ca".
    const std::string mark = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::vector<std::string>> fields;
    };
    const std::vector<Case> cases = {
        {"mark before the header", mark + "case,size\r\nA,2\r\n", {{"case", "size"}, {"A", "2"}}},
        {"mark before a quoted field", mark + "\"a,b\"\n", {{"a,b"}}},
        {"mark alone", mark, {}},
        {"mark further on is data", "a\n" + mark + "b\n", {{"a"}, {mark + "b"}}},
        {"two marks: the second is data", mark + mark + "x\n", {{mark + "x"}}},
        {"part of a mark is data", "\xEF\xBB,x\n", {{"\xEF\xBB", "x"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fieldsOf(parseCsv(c.text)), c.fields) << c.name;
        // Single bytes split the mark over three reads, so it must be recognised across calls and
        // not just within one block.
        EXPECT_EQ(fieldsOf(readInSteps(c.text, 1)), c.fields) << c.name << ", a byte at a time";
    }
    // A field that starts with the mark is quoted, so that it survives being first in a file.
    EXPECT_EQ(csvField(mark + "x"), "\"" + mark + "x\"");
    EXPECT_EQ(fieldsOf(parseCsv(csvRecord({mark + "x", "y"}))),
              (std::vector<std::vector<std::string>>{{mark + "x", "y"}}));
}

TEST(Csv, RecordsBeyondTheBoundsAreRefusedOnTheirLine) {
    const std::string fits(MaxCsvRecordBytes - 1, 'x'); // with its LF, the bound exactly
    EXPECT_EQ(parseCsv("a\n" + fits + "\n").back().fields, std::vector<std::string>{fits});
    // One comma fewer than the bound gives exactly MaxCsvFields empty fields, the most that is
    // accepted.
    const std::string fields(MaxCsvFields - 1, ',');
    EXPECT_EQ(parseCsv(fields + "\n").front().fields.size(), MaxCsvFields);
    struct Case {
        const char* name;
        std::string text;
        std::size_t line;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"plain field", "a\n" + fits + "yz\n", 2, "record longer than 1 MiB"},
        {"quoted field over lines", "a\n\"\n" + fits + "\"\n", 2, "record longer than 1 MiB"},
        {"many fields", "a\nb\n" + fields + ",\n", 3, "record of more than 1024 fields"},
    };
    for (const auto& c : cases) {
        try {
            parseCsv(c.text);
            ADD_FAILURE() << "accepted: " << c.name;
        } catch (const CsvError& e) {
            EXPECT_EQ(e.line(), c.line) << c.name;
            EXPECT_STREQ(e.what(), c.reason) << c.name;
        }
    }
}

TEST(Csv, AnEndlessRecordIsReadNoFurtherThanItsBound) {
    // These bytes try three ways of never ending: a plain field, zero bytes, and quotes, where the
    // first opens a field and each following pair reads as a doubled quote.
    for (const char byte : {'x', '\0', '"'}) {
        std::size_t fetched = 0;
        CsvReader reader([&](char* into, std::size_t room) {
            // The callback fills all the room it is given and never returns 0, so only the bound
            // on the record can stop the reader.
            std::fill(into, into + room, byte);
            fetched += room;
            return room;
        });
        CsvRow row;
        EXPECT_THROW(reader.next(row), CsvError) << int(byte);
        // The extra 64 KiB leaves room for bytes fetched in a block before the reader notices that
        // the bound is passed.
        EXPECT_LE(fetched, MaxCsvRecordBytes + 64 * 1024) << int(byte);
    }
}
