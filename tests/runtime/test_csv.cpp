// SPDX-License-Identifier: GPL-3.0-or-later
// CSV text: the reading rules, the quoting, and the lines that a refused text is reported on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Csv.h"

using namespace tavrin;

namespace {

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
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const CsvError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text << ": " << e.what();
        }
    }
}

TEST(Csv, WrittenRecordsReadBackUnchanged) {
    const std::vector<std::string> fields = {"",         "plain",    "a,b", "say \"x\"", "two\nlines",
                                             "cr\r\nlf", " padded ", "\"",  "\xe9"};
    const std::string text = csvRecord(fields) + csvRecord({"next"});
    EXPECT_EQ(csvField("plain"), "plain");
    EXPECT_EQ(csvField("a,b"), "\"a,b\"");
    const auto rows = parseCsv(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fields, fields);
    EXPECT_EQ(rows[1].fields, std::vector<std::string>{"next"});
    EXPECT_EQ(rows[1].line, 4u);
}
