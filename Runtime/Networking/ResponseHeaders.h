#pragma once

#include <cstddef>
#include <map>
#include <string>

// Header names compare byte by byte with 'A'..'Z' folded to 'a'..'z' and nothing else folded,
// so "Content-Type" and "content-type" are one key and a prefix sorts before its extensions.
struct ASCIICaseInsensitiveLess
{
    bool operator()(const std::string& a, const std::string& b) const;
};

using ResponseHeaderMap = std::map<std::string, std::string, ASCIICaseInsensitiveLess>;

// Inserts the pair, or replaces the value stored under a case-insensitively equal name.
void SetResponseHeader(ResponseHeaderMap& map, const std::string& name, const std::string& value);

// Adds the "Name: value" lines of a header block (lines end at CR or LF; a line without ':'
// is skipped; white space after the ':' is dropped, trailing white space kept). The status
// line "Status: HTTP/1.1 200 OK" becomes the header Status.
void ParseHeaderBlock(ResponseHeaderMap& map, const char* text, size_t length);

// "Name: value\r\n" per header in map order; empty for an empty map.
std::string BuildResponseHeaderText(const ResponseHeaderMap& map);
