#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Composition and decomposition of path names on byte strings with '/' as separator.

// An empty part gives the other; exactly one '/' joins the two (a/ + /b is a/b, a/ + //b is a//b).
std::string AppendPathComponent(std::string_view path, std::string_view name);
void AppendPathComponentInto(std::string_view path, std::string_view name, std::string& out);
// name + "." + extension; the name alone when the extension is empty.
std::string AppendPathExtension(std::string_view name, std::string_view extension);
// The text after the last '.' of the last component; empty when it has none.
std::string GetPathExtension(std::string_view path);
// The path without the extension of its last component; unchanged when that has none.
std::string RemovePathExtension(std::string_view path);
// The text after the last '/', or the whole path.
std::string GetLastPathComponent(std::string_view path);
// Trailing separators are ignored. "/" when only separators precede the last component; empty
// when there is no separator or nothing but separators.
std::string GetParentPath(std::string_view path);
std::string GetParentPathWithSeparators(std::string_view path, std::string_view separators);
// The text after the first '/', or empty.
std::string StripFirstPathComponent(std::string_view path);
// "/a" gives "a"; "//a", "/" and paths without a leading '/' stay as they are.
std::string StripLeadingSlash(std::string_view path);
// Replaces every '\\' by '/' in place.
void ConvertBackslashesToSlashes(char* text);
// Skips the prefix (at the start only, or through its first occurrence anywhere) and then
// every '/' after it; returns where that leaves the text.
const char* SkipPathPrefix(const char* text, const char* prefix, size_t prefixLength, bool atStart);
// The non-empty runs between separators.
std::vector<std::string> SplitByCharacter(const char* characters, size_t length, char separator);
