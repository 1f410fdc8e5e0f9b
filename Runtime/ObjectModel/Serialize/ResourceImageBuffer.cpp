/*
 * Reads a whole file into one labeled block; any failure along the way leaves the null pointer and
 * zero size the members start with.
 */
#include "Runtime/ObjectModel/Serialize/ResourceImageBuffer.h"

#include <string>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

ResourceImageBuffer::ResourceImageBuffer(const char* path)
{
    uint64_t length = GetFileLength(path);
    if (length == 0 || length > UINT32_MAX)
        return;
    m_Data = static_cast<uint8_t*>(AllocateLabeled(length, kMemResource, 16, "", __LINE__));
    if (m_Data == nullptr)
        return;
    if (!ReadFromFile(path, m_Data, 0, length))
    {
        FreeLabeled(m_Data, kMemResource);
        m_Data = nullptr;
        return;
    }
    // Set last, after the read has succeeded, so a nonzero size always comes with filled data.
    m_Size = static_cast<uint32_t>(length);
}

ResourceImageBuffer::~ResourceImageBuffer()
{
    FreeLabeled(m_Data, kMemResource);
}
