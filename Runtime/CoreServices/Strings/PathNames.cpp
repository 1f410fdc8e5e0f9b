/*
 * Builds and takes apart path names purely as text, without touching the file system. Functions
 * that take views return new strings, while the backslash conversion edits its argument and the
 * prefix skip returns a pointer into it. GetParentPath and AppendPathComponent are thin wrappers
 * over more general versions.
 */
#include "Runtime/CoreServices/Strings/PathNames.h"

#include <cstring>

// The previous content of out is replaced. name must not point into out, because out is
// overwritten before name is appended.
void AppendPathComponentInto(std::string_view path, std::string_view name, std::string& out)
{
    if (path.empty())
    {
        out.assign(name);
        return;
    }
    if (name.empty())
    {
        out.assign(path);
        return;
    }
    const bool pathEndsWithSlash = path.back() == '/';
    const bool nameBeginsWithSlash = name.front() == '/';
    out.assign(path);
    // With a slash on both sides, one is dropped; with none, one is inserted; with exactly one,
    // the parts already join correctly.
    if (pathEndsWithSlash && nameBeginsWithSlash)
        out.append(name.substr(1));
    else if (!pathEndsWithSlash && !nameBeginsWithSlash)
        out.append(1, '/').append(name);
    else
        out.append(name);
}

std::string AppendPathComponent(std::string_view path, std::string_view name)
{
    std::string result;
    AppendPathComponentInto(path, name, result);
    return result;
}

std::string AppendPathExtension(std::string_view name, std::string_view extension)
{
    std::string result(name);
    if (!extension.empty())
        result.append(1, '.').append(extension);
    return result;
}

std::string GetPathExtension(std::string_view path)
{
    size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return std::string();
    // A slash after the last dot means the dot belongs to a folder: "dir.d/file" has no extension.
    if (path.find('/', dot) != std::string_view::npos)
        return std::string();
    // A trailing dot gives an empty string, and ".profile" gives "profile".
    return std::string(path.substr(dot + 1));
}

std::string RemovePathExtension(std::string_view path)
{
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    // The slash position is compared only when a slash exists, since npos is larger than any dot
    // position.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && slash > dot))
        return std::string(path);
    return std::string(path.substr(0, dot));
}

std::string GetLastPathComponent(std::string_view path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return std::string(path);
    return std::string(path.substr(slash + 1));
}

std::string GetParentPathWithSeparators(std::string_view path, std::string_view separators)
{
    auto isSeparator = [separators](char c) { return separators.find(c) != std::string_view::npos; };
    // Scans backwards in three steps: trailing separators, the last component, then the separators
    // before it. For "a/b//c/" end becomes 6, runEnd 5 and runStart 3, which leaves "a/b".
    size_t end = path.size();
    while (end > 0 && isSeparator(path[end - 1]))
        --end;
    if (end == 0)
        return std::string();
    size_t runEnd = end;
    while (runEnd > 0 && !isSeparator(path[runEnd - 1]))
        --runEnd;
    // A single component such as "a/" has no parent.
    if (runEnd == 0)
        return std::string();
    size_t runStart = runEnd - 1;
    while (runStart > 0 && isSeparator(path[runStart - 1]))
        --runStart;
    // The root comes back as "/" whatever the separator set holds.
    if (runStart == 0)
        return "/";
    return std::string(path.substr(0, runStart));
}

std::string GetParentPath(std::string_view path)
{
    return GetParentPathWithSeparators(path, "/");
}

std::string StripFirstPathComponent(std::string_view path)
{
    // A leading slash counts as the first one, so "/a/b" gives "a/b".
    size_t slash = path.find('/');
    if (slash == std::string_view::npos)
        return std::string();
    return std::string(path.substr(slash + 1));
}

std::string StripLeadingSlash(std::string_view path)
{
    // The size test comes first so that path[1] can be read.
    if (path.size() >= 2 && path[0] == '/' && path[1] != '/')
        return std::string(path.substr(1));
    return std::string(path);
}

void ConvertBackslashesToSlashes(char* text)
{
    if (text == nullptr)
        return;
    for (char* c = text; *c != '\0'; ++c)
        if (*c == '\\')
            *c = '/';
}

// The result points into text and is valid only as long as text is. When the prefix is not found,
// leading slashes are still skipped.
const char* SkipPathPrefix(const char* text, const char* prefix, size_t prefixLength, bool atStart)
{
    const char* position = text;
    if (atStart)
    {
        if (strncmp(text, prefix, prefixLength) == 0)
            position = text + prefixLength;
    }
    else
    {
        std::string_view haystack(text);
        size_t found = haystack.find(std::string_view(prefix, prefixLength));
        if (found != std::string_view::npos)
            position = text + found + prefixLength;
    }
    while (*position == '/')
        ++position;
    return position;
}

std::vector<std::string> SplitByCharacter(const char* characters, size_t length, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    // The extra pass at i == length closes the last piece as a separator would; testing i < length
    // first keeps characters[length] from being read. For "a,,b" the pass at 2 finds start also 2
    // and adds nothing.
    for (size_t i = 0; i <= length; ++i)
    {
        if (i < length && characters[i] != separator)
            continue;
        if (i > start)
            pieces.emplace_back(characters + start, i - start);
        start = i + 1;
    }
    return pieces;
}
