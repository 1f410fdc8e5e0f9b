#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The two small text files of the download cache, "__info" in every item folder and in the
// cache folder. Both are lines separated by '\n' (empty pieces skipped) holding decimal
// numbers, each kept as a signed 32-bit value. They come from the device's storage, so every
// count is checked against the lines that are there and every file name must stay inside
// its item folder.

// Item: -1, the last-use time, the number of files n, then n file names.
std::string FormatCacheEntryInfo(int64_t lastUseTime, const std::vector<std::string>& fileNames);
// Accepted when the first number is negative and the time and count lines exist; with names
// wanted, at least n names must follow (more are ignored) and none may name another folder.
bool ParseCacheEntryInfo(const std::string& text, int64_t* lastUseTime, std::vector<std::string>* fileNames);

// Cache: its expiration time, the number 1, the last-use time of the oldest item.
std::string FormatCacheInfo(uint64_t expiration, uint64_t oldestItemTime);
// Gives the expiration from the first line; a second line must be at least 1 and be followed
// by a third.
bool ParseCacheInfo(const std::string& text, int64_t* expiration);

// A plain name of one entry inside a folder: not empty, no separator, not "." or "..".
bool IsPlainCacheFileName(const std::string& name);
