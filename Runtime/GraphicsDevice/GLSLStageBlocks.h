#pragma once

#include <cstdint>
#include <string>

// A combined GLSL program keeps each stage's code in "#ifdef <STAGE>" ... "#endif" blocks, the
// text outside every block being shared by all stages. This is a text search, not a
// preprocessor: one exact opening form, nesting counted by "#if" and "#endif" substrings.

// The concatenated contents of every top-level block opened by "#ifdef " + `defineName`
// (followed by white space). `remainder`, when given, receives the source without those blocks
// and without the one character after each closing "#endif". A block with no closing line is
// not taken.
std::string ExtractDefineBlocks(const char* defineName, const std::string& source, std::string* remainder);

// True for an array uniform: a name of 4 or more characters ending in "[0]", or an array size
// above 1. `endsWithArraySuffix` receives the "[0]" test alone.
bool IsArrayUniformName(const char* name, int32_t nameLength, int32_t arraySize, bool* endsWithArraySuffix);
