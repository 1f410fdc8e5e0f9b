/*
 * Describes where data lies without holding it; one templated routine hands the three fields, in a
 * fixed order, to whichever transfer type visits them.
 */
#pragma once

#include <cstdint>
#include <string>

// A byte range of a file, read through the asynchronous read manager.
struct StreamedResource
{
    std::string m_Source;
    uint64_t m_Offset = 0;
    uint64_t m_Size = 0;

    static const char* GetTypeString() { return "StreamedResource"; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        constexpr uint32_t kStreamedResourceMetaFlags = 0x1;
        transfer.Transfer(m_Source, "m_Source", kStreamedResourceMetaFlags);
        transfer.Transfer(m_Offset, "m_Offset", kStreamedResourceMetaFlags);
        transfer.Transfer(m_Size, "m_Size", kStreamedResourceMetaFlags);
    }

    // Compares the location, not the data: equal bytes at offsets 0 and 64 of one file are
    // unequal, as are two spellings of one path.
    bool operator==(const StreamedResource& other) const
    {
        return m_Source == other.m_Source && m_Offset == other.m_Offset && m_Size == other.m_Size;
    }
    bool operator!=(const StreamedResource& other) const { return !(*this == other); }
};
