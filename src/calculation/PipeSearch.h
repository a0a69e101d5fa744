// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue lookups of a calculation.

#include <string>

#include "data/VarConst.h"

namespace tavrin {

// Scans the pipe catalogue for the first record whose size matches `sizeText` and whose
// identification, "SCH " + schedule or wall thickness matches `wallText`, both sides
// upper-cased (ASCII), nothing trimmed. The record read last stays in state.pipeBuffer.
// Returns whether one matched. Throws InOutError.
bool findPipe(ProgramState& state, const std::string& sizeText, const std::string& wallText);

// Scans the alloy file for the first record whose grade name equals `gradeText` exactly.
// The record read last stays in state.alloyBuffer. Throws InOutError.
bool findGrade(ProgramState& state, const std::string& gradeText);

} // namespace tavrin
