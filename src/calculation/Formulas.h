// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The conversions and formulas of the cantilever check, in their fixed order and grouping.

#include <cstddef>
#include <optional>
#include <string>

#include "calculation/WorkedSteps.h"
#include "data/DataType.h"
#include "data/Entries.h"
#include "data/VarConst.h"

namespace tavrin {

// Converts the number texts and computes every working value into `results`, in order: the
// pipe's numbers from its catalogue record, the entries' from their texts, the alloy weight
// increase from the grade's record when a grade applies (`grade` not null), 0 otherwise. Every
// text is read with `separator`. The first failing conversion or operation throws (ConvertError,
// MathError) and leaves the values computed so far. When `steps` is given, each conversion and
// formula is appended there as it completes, so after a failure it holds the steps that ran
// before it.
void computeCantilever(const EntryTexts& entries, const PipeRecord& pipe, const AlloyRecord* grade, char separator,
                       CantileverResults& results, WorkedSteps* steps = nullptr);

// Converts the entries' number texts in the order computeCantilever converts them, with
// `separator`, and throws the ConvertError that the calculation would raise first for an entry.
// A case whose entries pass can still fail on its pipe's catalogue numbers or in a formula.
void checkEntryNumbers(const EntryTexts& entries, char separator);

// The entry (its index in Entries) whose conversion fails first in the order computeCantilever
// converts them, with `separator`; nullopt when all of them convert. After the calculation's
// ConvertError quoting that entry's text, it is the entry that failed.
std::optional<std::size_t> firstFailingEntry(const EntryTexts& entries, char separator);

// The results with the length set to `length` (m) and the tip force, moment, bending stress and
// stress ratio computed for it by the same operations as computeCantilever, from the section,
// deflection, modulus and allowable stress in `results`. The weights are left as they were.
// Throws MathError.
CantileverResults beamAtLength(const CantileverResults& results, Extended length);

// The shortest length (m) at which the entered deflection keeps the bending stress within the
// allowable stress: with σ = 3 E δ OD / (2 L²), L = √((E × 3 × |δ| × OD) ÷ (σa × 2)) from the
// values in `results`; zero for no deflection. Throws MathError (a negative modulus or allowable
// stress is an invalid operation). When `steps` is given, its step is appended there as it
// completes; one that fails appends nothing.
Extended minimumLength(const CantileverResults& results, WorkedSteps* steps = nullptr);

} // namespace tavrin
