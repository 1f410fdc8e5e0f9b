#pragma once

#include <cstdint>
#include <string>
#include <utility>

// Content files larger than this are refused before they are read whole.
inline constexpr uint64_t kMaxContentFileSize = 16u << 20;

// Where the files a content description names are found: its content folder and, when one is
// given, a second folder of generated files (the sounds a script synthesises, say) under the same
// rules. A name is a relative path without ".."; it must lie in exactly one of the two folders.
class ContentFileLookup
{
public:
    // An empty generatedFolder means the content folder alone.
    ContentFileLookup(std::string contentFolder, std::string generatedFolder)
        : m_ContentFolder(std::move(contentFolder)), m_GeneratedFolder(std::move(generatedFolder))
    {
    }

    // The file's full path; false with the cause (without file and line) otherwise.
    bool Find(const std::string& relativePath, std::string& path, std::string& cause) const;
    // The file read whole; false with the cause when it is not found, is larger than maxSize or
    // cannot be read.
    bool Read(const std::string& relativePath, uint64_t maxSize, std::string& bytes, std::string& path,
              std::string& cause) const;

private:
    std::string m_ContentFolder;
    std::string m_GeneratedFolder;
};
