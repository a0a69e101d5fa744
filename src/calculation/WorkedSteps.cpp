#include "calculation/WorkedSteps.h"

namespace tavrin {

std::string symbolicFormula(const WorkedStep& step) {
    std::string out;
    for (char c : step.formula)
        if (c != '{' && c != '}') out += c;
    return out;
}

} // namespace tavrin
