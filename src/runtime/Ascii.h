#pragma once
#include <string>

namespace tavrin {

// Upper-cases the ASCII letters a to z only; every other byte is left as it is.
std::string upperCase(std::string text);

} // namespace tavrin
