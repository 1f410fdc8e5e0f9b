#pragma once

#include <string>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"

// The engine's byte string whose heap block is counted under the "String" label.
using LabelledString = std::basic_string<char, std::char_traits<char>, FixedLabelStlAllocator<char, kMemString>>;
