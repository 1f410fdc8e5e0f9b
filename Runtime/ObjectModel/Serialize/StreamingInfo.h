#pragma once

#include <cstdint>
#include <string>

// Points at bulk data stored outside the object, in a companion resource file.
struct StreamingInfo
{
    uint32_t offset = 0;
    uint32_t size = 0;
    std::string path;

    static const char* GetTypeString() { return "StreamingInfo"; }
    // Found by field name whatever type name the data gives it.
    static constexpr bool kCheckedReadIgnoresStoredType = true;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(offset, "offset");
        transfer.Transfer(size, "size");
        transfer.Transfer(path, "path");
    }
};
