#pragma once

#include <string>

// Path joining and splitting on '/' for the file-system code.
namespace PathText
{
// The other part when one is empty; otherwise path + name with exactly one '/' between them.
std::string AppendComponent(const std::string& path, const std::string& name);
// path + "." + extension; the path alone when the extension is empty.
std::string AppendExtension(const std::string& path, const std::string& extension);
// The path without its last component, trailing '/' ignored; "/" when only the root remains;
// empty when there is no '/'.
std::string ParentPath(const std::string& path);
// The text after the last '/', the whole text when there is none.
std::string LastComponent(const std::string& path);
bool EqualsIgnoreCase(const std::string& a, const std::string& b);
bool EndsWithIgnoreCase(const std::string& text, const std::string& suffix);
std::string ToLowerAscii(std::string text);
}
