#pragma once

#include <string>
#include <vector>

// A content description: blocks that each start with an unindented line "<kind> <name>" and
// hold indented property lines "<key> <value> ...". Blank lines and lines whose first
// non-blank character is '#' are ignored. Values are separated by blanks; a value "a=b" is an
// option (key a, value b) that OptionOf finds. A block line may end in options: each
// "key=value" after the name is the block's property "key value", ahead of the indented ones.
// The builder reads scenes and asset lists in this form; every message names the file and the line.
struct ContentProperty
{
    std::string key;
    std::vector<std::string> values;
    int line = 0;
};

struct ContentBlock
{
    std::string kind;
    std::string name;
    int line = 0;
    std::vector<ContentProperty> properties;

    // The first property with the key, or null.
    const ContentProperty* Find(const char* key) const;
};

struct ContentDescription
{
    std::string path;
    std::vector<ContentBlock> blocks;
};

// False with "<path>:<line>: <cause>" in error on malformed text: a property line before any
// block, a block line without a name, a tab or control character, a line longer than
// kMaxContentLineLength or more than kMaxContentLines lines.
bool ParseContentDescription(const std::string& text, const std::string& path, ContentDescription& description,
                             std::string& error);

inline constexpr size_t kMaxContentLineLength = 4096;
inline constexpr size_t kMaxContentLines = 100000;

// The value of option "key=value" among the property's values; false when absent.
bool OptionOf(const ContentProperty& property, const char* key, std::string& value);

// "<path>:<line>: <cause>", the form of every content message.
std::string ContentMessage(const std::string& path, int line, const std::string& cause);
