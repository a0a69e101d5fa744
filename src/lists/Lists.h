// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The selection lists: nominal sizes per material, wall designations of one size, grade names.
// Each function returns the items that its combo box gets, in display order; the window only
// copies them in. Program checks go to the MessageSink; run-time failures are thrown.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/Catalogue.h"
#include "data/VarConst.h"
#include "runtime/Messages.h"

namespace tavrin {

// Fills state.SizeOrder with the 44 nominal sizes in ascending order.
void InitSizeOrder(ProgramState& state);

// The position of a nominal size text in the standard size order (0 for "1/8"), as the size
// lists are ordered; nullopt for a text the order does not hold.
std::optional<std::size_t> sizeOrderRank(const std::string& size);

// Reads the catalogue and builds state.SizeLists / state.SizeCounts: the carbon-steel sizes
// and the stainless-steel sizes, each collected at its first record of that material. Reports
// "Error #1." + size for each size the order table lacks (list 1's before list 2's).
// Throws InOutError when the catalogue cannot be read (SizeCounts then keep their values).
void BuildSizeLists(ProgramState& state, const Catalogue& catalogue, MessageSink& messages);
// The same from records already read.
void BuildSizeLists(ProgramState& state, std::span<const PipeRecord> pipes, MessageSink& messages);

// The items of the size box for a material text: list 1 for "Carbon Steel", list 2 for
// "Stainless Steel"; any other text reports "Error #2." and returns nullopt (no items).
std::optional<std::vector<std::string>> SizeComboItems(const ProgramState& state, const std::string& material,
                                                       MessageSink& messages);

// The size box items for `material` from a fresh start: InitSizeOrder, BuildSizeLists, then
// SizeComboItems, with their messages and failures. For the front ends without a window, which
// build the lists for one use.
std::optional<std::vector<std::string>> buildSizeComboItems(ProgramState& state, const Catalogue& catalogue,
                                                            const std::string& material, MessageSink& messages);
std::optional<std::vector<std::string>> buildSizeComboItems(ProgramState& state, std::span<const PipeRecord> pipes,
                                                            const std::string& material, MessageSink& messages);

// The items of the wall box for a size text, read afresh from the catalogue: identifications,
// then "SCH " schedules in the fixed order, then the other wall texts ascending by value (read
// with state.decimalSeparator). Throws InOutError or ConvertError (then the box gets no items).
std::vector<std::string> WallComboItems(const ProgramState& state, const Catalogue& catalogue,
                                        const std::string& sizeText);
// The same from records already read. Throws ConvertError.
std::vector<std::string> WallComboItems(const ProgramState& state, std::span<const PipeRecord> pipes,
                                        const std::string& sizeText);

// The items of the grade box: the alloy file's grade names with consecutive repeats merged,
// each handed to `append` as soon as it is read, so that a read failing part-way has handed
// over the items before it. Throws InOutError.
void GradeComboItems(const Catalogue& catalogue, const std::function<void(const std::string&)>& append);
std::vector<std::string> GradeComboItems(const Catalogue& catalogue); // all of them, or the error

} // namespace tavrin
