#pragma once

#include <string>
#include <string_view>
#include <vector>

// first + separator + second; the separator only when both parts are non-empty.
std::string JoinWithSeparator(std::string_view first, std::string_view separator, std::string_view second);
// Appends the pieces between separators to out; empty pieces are skipped and not counted. Once
// maxParts - 1 pieces are taken, the rest of the text (separators included) is the last piece.
// maxParts of 0 or less means no maximum.
void SplitString(std::string_view text, char separator, std::vector<std::string>& out, int maxParts);
// The text without leading and trailing characters of the set.
std::string TrimCharacters(std::string_view text, std::string_view characters);
std::string ConcatCStrings(const char* a, const char* b);
std::string ConcatStrings(const std::string& text, const char* tail);
