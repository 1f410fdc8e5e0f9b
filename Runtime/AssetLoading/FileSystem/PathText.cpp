#include "Runtime/AssetLoading/FileSystem/PathText.h"

namespace PathText
{
std::string AppendComponent(const std::string& path, const std::string& name)
{
    if (path.empty())
        return name;
    if (name.empty())
        return path;
    bool pathEndsWithSlash = path.back() == '/';
    bool nameBeginsWithSlash = name.front() == '/';
    if (pathEndsWithSlash && nameBeginsWithSlash)
        return path + name.substr(1);
    if (!pathEndsWithSlash && !nameBeginsWithSlash)
        return path + "/" + name;
    return path + name;
}

std::string AppendExtension(const std::string& path, const std::string& extension)
{
    if (extension.empty())
        return path;
    return path + "." + extension;
}

std::string ParentPath(const std::string& path)
{
    size_t end = path.size();
    while (end > 0 && path[end - 1] == '/')
        --end;
    if (end == 0)
        return std::string();
    size_t slash = path.rfind('/', end - 1);
    if (slash == std::string::npos)
        return std::string();
    size_t parentEnd = slash;
    while (parentEnd > 0 && path[parentEnd - 1] == '/')
        --parentEnd;
    if (parentEnd == 0)
        return "/";
    return path.substr(0, parentEnd);
}

std::string LastComponent(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

static char LowerAsciiChar(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAsciiChar(a[i]) != LowerAsciiChar(b[i]))
            return false;
    return true;
}

bool EndsWithIgnoreCase(const std::string& text, const std::string& suffix)
{
    if (suffix.size() > text.size())
        return false;
    return EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string ToLowerAscii(std::string text)
{
    for (char& c : text)
        c = LowerAsciiChar(c);
    return text;
}
}
