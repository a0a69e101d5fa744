// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "runtime/Ascii.h"
#include "runtime/CheckedExtended.h"
#include "runtime/Extended.h"
#include "runtime/RunTimeError.h"

using namespace tavrin;

// Checks the run-time error types and the checked extended arithmetic against fixed codes, texts
// and results. The error objects are built directly and their code and message compared, while the
// two text helpers for the error box and the program title are tried at their edge cases. The
// arithmetic tests go through kindOf, which turns a thrown MathError into its kind, or through a
// lambda that turns a result or an error into one comparable string. The tests share no state, so
// their order does not matter.
TEST(InOutError, MessagesForCodes) {
    const std::pair<int, const char*> cases[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
        {106, "Invalid numeric input"},
        {32, "I/O error 32"},
        {103, "I/O error 103"},
    };
    // Codes without a text of their own, 32 and 103 here, keep their number and get the generic
    // message built from it.
    for (const auto& [code, message] : cases) {
        const InOutError e = InOutError::fromCode(code);
        EXPECT_EQ(e.code(), code);
        EXPECT_STREQ(e.what(), message);
    }
}

TEST(ConvertError, QuotesTheText) {
    EXPECT_STREQ(ConvertError("1,5").what(), "'1,5' is not a valid floating point value");
    EXPECT_STREQ(ConvertError("").what(), "'' is not a valid floating point value");
}

TEST(ErrorBoxText, AppendsAFullStopAfterCharactersAboveIt) {
    EXPECT_EQ(errorBoxText("File not found"), "File not found.");
    // The digit '2' is 0x32 and '.' is 0x2E, so a message that ends in a number gets its stop too.
    EXPECT_EQ(errorBoxText("I/O error 32"), "I/O error 32.");
    EXPECT_EQ(errorBoxText("'x' is not a valid floating point value"), "'x' is not a valid floating point value.");
    EXPECT_EQ(errorBoxText("Ends in a stop."), "Ends in a stop.");
    // A blank (0x20) sorts below '.', so nothing is added after it.
    EXPECT_EQ(errorBoxText("Ends in a blank "), "Ends in a blank ");
    EXPECT_EQ(errorBoxText("quote'"), "quote'");        // '\'' sorts before '.'
    EXPECT_EQ(errorBoxText("slash/"), "slash/.");       // '/' right after '.'
    EXPECT_EQ(errorBoxText("latin\xE9"), "latin\xE9."); // bytes above 127 count as high
    EXPECT_EQ(errorBoxText(""), "");
}

TEST(ProgramTitle, NameWithoutFolderAndExtensionRestLowerCase) {
    EXPECT_EQ(programTitle("/x/tavrin"), "tavrin");
    // The first letter stays as it is and the rest is lowered; "tavrin" above shows that a small
    // first letter is not raised.
    EXPECT_EQ(programTitle("/x/TAVRIN.EXE"), "Tavrin");
    EXPECT_EQ(programTitle("/usr/bin/tavrin-report"), "tavrin-report");
    // The name ends at its first dot, not at its last.
    EXPECT_EQ(programTitle("C/Pipe.Calc.exe"), "Pipe");
    EXPECT_EQ(programTitle("MyProg"), "Myprog");
    // The folder goes first, so the dot in "a.b" does not cut the name.
    EXPECT_EQ(programTitle("/a.b/TvR"), "Tvr");
    EXPECT_EQ(programTitle("/x/.hidden"), "");
}

TEST(UpperCase, MapsOnlyAsciiLetters) {
    // '`' and '{' enclose the small letters in ASCII and '@' comes just before 'A', so a range
    // that is off by one shows here.
    EXPECT_EQ(upperCase("Sch 40s xs-\xE9\xFF{}`@"), "SCH 40S XS-\xE9\xFF{}`@");
    // The explicit length keeps the NUL and the letter after it in the string; conversion must not
    // stop at the NUL.
    EXPECT_EQ(upperCase(std::string("a\0z", 3)), std::string("A\0Z", 3));
}

namespace {

// Returns the kind of the MathError that the operation throws. If it returns normally, the failure
// is recorded and InvalidOperation is returned just to have a value, so a caller that expects this
// very kind still fails.
MathError::Kind kindOf(Extended (*op)(Extended, Extended), Extended a, Extended b) {
    try {
        op(a, b);
    } catch (const MathError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no MathError for " << static_cast<double>(a) << ", " << static_cast<double>(b);
    return MathError::Kind::InvalidOperation;
}

} // namespace

TEST(CheckedArithmetic, RaisesEachFloatingPointError) {
    using K = MathError::Kind;
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const Extended big = std::numeric_limits<Extended>::max();
    // Zero by zero has no defined quotient and counts as invalid, not as a division by zero.
    EXPECT_EQ(kindOf(xf::div, 0.0L, 0.0L), K::InvalidOperation);
    EXPECT_EQ(kindOf(xf::div, 1.0L, 0.0L), K::DivisionByZero);
    EXPECT_EQ(kindOf(xf::div, -1.0L, -0.0L), K::DivisionByZero);
    // A quiet NaN operand must raise as well, where plain floating point arithmetic would pass it
    // on silently.
    EXPECT_EQ(kindOf(xf::add, nan, 1.0L), K::InvalidOperation);
    EXPECT_EQ(kindOf(xf::mul, 1.0L, nan), K::InvalidOperation);
    EXPECT_EQ(kindOf(xf::sub, inf, inf), K::InvalidOperation);
    EXPECT_EQ(kindOf(xf::mul, 0.0L, inf), K::InvalidOperation);
    EXPECT_EQ(kindOf(xf::add, big, big), K::Overflow);
    EXPECT_EQ(kindOf(xf::sub, -big, big), K::Overflow);
    EXPECT_EQ(kindOf(xf::mul, big, 2.0L), K::Overflow);
    // Dividing by 0.5 doubles the largest value, so a division can overflow without a zero
    // divisor.
    EXPECT_EQ(kindOf(xf::div, big, 0.5L), K::Overflow);

    EXPECT_STREQ(MathError(K::InvalidOperation).what(), "Invalid floating point operation");
    EXPECT_STREQ(MathError(K::DivisionByZero).what(), "Floating point division by zero");
    EXPECT_STREQ(MathError(K::Overflow).what(), "Floating point overflow");
}

TEST(CheckedArithmetic, GivesExtendedResultsAndLetsUnderflowPass) {
    // 1 + 2^-63 is representable only with a 64-bit significand.
    const Extended tiny = 1.0L / 9223372036854775808.0L;
    // With the 53 bits of a double the sum would round back to 1.
    EXPECT_NE(xf::add(1.0L, tiny), 1.0L);
    EXPECT_EQ(xf::sub(xf::add(1.0L, tiny), 1.0L), tiny);
    EXPECT_EQ(xf::div(1.0L, 3.0L), 1.0L / 3.0L);
    EXPECT_EQ(xf::mul(3.0L, 0.5L), 1.5L);
    const Extended smallest = std::numeric_limits<Extended>::denorm_min();
    // A quarter of the smallest subnormal lies nearer to zero than to that subnormal, so it rounds
    // to zero, and no MathError may come of it.
    EXPECT_EQ(xf::mul(smallest, 0.25L), 0.0L);
    EXPECT_EQ(xf::div(smallest, 4.0L), 0.0L);
}

// The value type's operators are xf's operations: the same result bits, the same error.
TEST(CheckedArithmetic, ValueTypeOperatorsAreTheCheckedOperations) {
    using Op = Extended (*)(Extended, Extended);
    using Operator = CheckedExtended (*)(CheckedExtended, CheckedExtended);
    // The lambdas capture nothing, which lets them convert to the plain function pointers of the
    // table.
    const std::pair<Op, Operator> ops[] = {
        {xf::add, [](CheckedExtended a, CheckedExtended b) { return a + b; }},
        {xf::sub, [](CheckedExtended a, CheckedExtended b) { return a - b; }},
        {xf::mul, [](CheckedExtended a, CheckedExtended b) { return a * b; }},
        {xf::div, [](CheckedExtended a, CheckedExtended b) { return a / b; }},
    };
    const Extended big = std::numeric_limits<Extended>::max();
    const Extended operands[] = {
        0.0L, -0.0L, 1.0L / 3, -7.0L, 1e-4940L, big, std::numeric_limits<Extended>::quiet_NaN()};
    // Compares bits rather than values: with == a NaN would differ from itself and 0.0 would equal
    // -0.0. An error gives its message, which is longer than ten bytes and so cannot pass for a
    // result.
    auto outcome = [](auto f) -> std::string {
        try {
            const Extended r = f();
            unsigned char bytes[10]; // the 80 bits of the x87 format; the rest of the object is padding
            std::memcpy(bytes, &r, sizeof bytes);
            return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
        } catch (const MathError& e) {
            return e.what();
        }
    };
    // Seven operands in both places and four operations give 196 comparisons, with signed zeros, a
    // subnormal, the largest value and a NaN among them.
    for (const auto& [op, checked] : ops)
        for (Extended a : operands)
            for (Extended b : operands)
                EXPECT_EQ(outcome([&] { return op(a, b); }),
                          outcome([&] { return checked(CheckedExtended(a), CheckedExtended(b)).value(); }))
                    << static_cast<double>(a) << ", " << static_cast<double>(b);
    // Integer literals convert exactly.
    EXPECT_EQ((CheckedExtended(0.5L) * 1000000000).value(), 500000000.0L);
}
