/*
 * Unpacks one compiled sub-program from a shader's blob into a new SubProgramRecord. The directory
 * lookup yields an entry's bytes, its type can be read without a full parse, and the full read
 * walks the entry front to back with one cursor. Reads must follow the stored order exactly,
 * including words that are dropped. Because a failure sticks to the cursor, helpers read several
 * fields and test once before using them.
 */
#include "Runtime/GraphicsDevice/SubProgramData.h"

#include <cstring>
#include <memory>
#include <string>

#include "Runtime/GraphicsDevice/SubProgramRecord.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"

namespace
{
// A cursor over one entry; the first failed read makes every later read fail too.
class EntryReader
{
public:
    EntryReader(const uint8_t* data, size_t length) : m_Data(data), m_Left(data != nullptr ? length : 0) {}

    bool Ok() const { return m_Ok; }
    uint32_t ReadU32()
    {
        uint32_t value = 0;
        // Take moves the cursor first, so the word just taken lies four bytes behind it.
        if (!Take(4))
            return 0;
        std::memcpy(&value, m_Data - 4, 4);
        return value;
    }
    // Strings carry a length, the text and padding to a multiple of 4; the padded size must fit.
    std::string ReadString()
    {
        const uint32_t length = ReadU32();
        // A text of 5 characters occupies 8 bytes, and one of 8 characters also occupies 8, with
        // no terminator.
        const size_t padded = (size_t(length) + 3) & ~size_t(3);
        if (!m_Ok || padded > m_Left)
            return Fail(), std::string();
        std::string text(reinterpret_cast<const char*>(m_Data), length);
        m_Data += padded;
        m_Left -= padded;
        return text;
    }
    // The code needs only its own bytes; the cursor then moves to the padded end (or the end).
    const uint8_t* ReadCode(uint32_t length)
    {
        // With a length of 5 the cursor moves 8 bytes, or just 6 when no more are left. The
        // returned pointer leads into the caller's data and is valid no longer than that data.
        if (!m_Ok || length > m_Left)
            return Fail(), nullptr;
        const uint8_t* code = m_Data;
        const size_t padded = (size_t(length) + 3) & ~size_t(3);
        const size_t step = padded < m_Left ? padded : m_Left;
        m_Data += step;
        m_Left -= step;
        return code;
    }
    // A count of records that each take at least `minimumBytes` cannot exceed what is left.
    bool CountFits(uint32_t count, size_t minimumBytes)
    {
        // Dividing avoids the overflow a product could have: with 200 bytes left and 28 per
        // record, 7 records pass and 8 fail before any loop starts.
        if (m_Ok && count > m_Left / minimumBytes)
            Fail();
        return m_Ok;
    }

private:
    bool Take(size_t bytes)
    {
        if (!m_Ok || bytes > m_Left)
            return Fail(), false;
        m_Data += bytes;
        m_Left -= bytes;
        return true;
    }
    void Fail() { m_Ok = false; }

    const uint8_t* m_Data;
    size_t m_Left;
    bool m_Ok = true;
};

void ReadParameter(EntryReader& reader, SubProgramRecord& record)
{
    const std::string name = reader.ReadString();
    const int32_t type = static_cast<int32_t>(reader.ReadU32());
    const int32_t rows = static_cast<int32_t>(reader.ReadU32());
    const int32_t columns = static_cast<int32_t>(reader.ReadU32());
    const uint32_t isMatrix = reader.ReadU32();
    reader.ReadU32();
    const int32_t index = static_cast<int32_t>(reader.ReadU32());
    if (!reader.Ok())
        return;
    // A matrix keeps its row count and a value its column count; the other figure is dropped.
    if (isMatrix != 0)
        record.AddMatrixParameter(type, index, name, rows);
    else
        record.AddValueParameter(type, index, columns, name);
}

bool ReadConstantBuffers(EntryReader& reader, SubProgramRecord& record)
{
    const uint32_t bufferCount = reader.ReadU32();
    // A buffer takes at least 12 bytes: the name's length, the size and the parameter count. A
    // parameter takes at least 28, seven words with an empty name.
    if (!reader.CountFits(bufferCount, 12))
        return false;
    for (uint32_t j = 0; j < bufferCount && reader.Ok(); ++j)
    {
        const std::string name = reader.ReadString();
        const int32_t size = static_cast<int32_t>(reader.ReadU32());
        const uint32_t parameterCount = reader.ReadU32();
        if (!reader.CountFits(parameterCount, 28))
            return false;
        // The first buffer is the global block: its parameters are the record's globals.
        if (j > 0)
            record.AddConstantBuffer(name, size);
        for (uint32_t p = 0; p < parameterCount && reader.Ok(); ++p)
            ReadParameter(reader, record);
    }
    return reader.Ok();
}

bool ReadResources(EntryReader& reader, SubProgramRecord& record)
{
    const uint32_t resourceCount = reader.ReadU32();
    if (!reader.CountFits(resourceCount, 16))
        return false;
    for (uint32_t r = 0; r < resourceCount && reader.Ok(); ++r)
    {
        const std::string name = reader.ReadString();
        const uint32_t kind = reader.ReadU32();
        const int32_t index = static_cast<int32_t>(reader.ReadU32());
        const uint32_t extra = reader.ReadU32();
        if (!reader.Ok())
            break;
        // A kind above 2 is passed over; its fields are already read, so the cursor stays in step.
        if (kind == 0)
        {
            // The low byte is the dimension and the upper 24 bits are the sampler: 0x00000302
            // gives dimension 2 and sampler 3, while 0xFFFFFF02 gives dimension 2 and sampler -1.
            const uint32_t sampler = extra >> 8;
            record.AddTextureParameter(index, name, static_cast<int32_t>(extra & 0xFFu),
                                       sampler == 0xFFFFFFu ? -1 : static_cast<int32_t>(sampler));
        }
        else if (kind == 1)
            record.AddConstantBufferBinding(name, index);
        else if (kind == 2)
            record.AddBufferParameter(index, name);
    }
    return reader.Ok();
}
}  // namespace

bool GetSubProgramBlobEntry(const uint8_t* blob, size_t blobSize, uint32_t index, const uint8_t*& data,
                            size_t& length)
{
    if (blob == nullptr || blobSize < 4)
        return false;
    uint32_t count = 0;
    std::memcpy(&count, blob, 4);
    // The second test bounds the directory by the bytes present, whatever the count claims: a blob
    // of 28 bytes has room for (28 - 4) / 8 = 3 entries.
    if (index >= count || index >= (blobSize - 4) / 8)
        return false;
    uint32_t offset = 0;
    uint32_t size = 0;
    std::memcpy(&offset, blob + 4 + 8 * size_t(index), 4);
    std::memcpy(&size, blob + 8 + 8 * size_t(index), 4);
    // Offsets count from the start of the blob. Comparing the size with what remains after the
    // offset avoids a sum that could wrap, and relies on the offset having been checked first.
    if ((offset & 3u) != 0 || offset > blobSize || size > blobSize - offset)
        return false;
    data = blob + offset;
    length = size;
    return true;
}

int32_t GetSubProgramDataType(const uint8_t* data, size_t length)
{
    if (data == nullptr || length < 8)
        return 0;
    uint32_t version = 0;
    int32_t type = 0;
    std::memcpy(&version, data, 4);
    std::memcpy(&type, data + 4, 4);
    return version == kSubProgramDataVersion ? type : 0;
}

SubProgramRecord* ReadSubProgramData(const uint8_t* data, size_t length)
{
    // Early returns free the partly filled record; only a complete one is released to the caller.
    std::unique_ptr<SubProgramRecord> record(new SubProgramRecord());
    EntryReader reader(data, length);
    if (reader.ReadU32() != kSubProgramDataVersion || !reader.Ok())
        return nullptr;
    record->gpuProgramType = static_cast<int32_t>(reader.ReadU32());
    for (int reserved = 0; reserved < 3; ++reserved)
        reader.ReadU32();

    const uint32_t keywordCount = reader.ReadU32();
    if (!reader.CountFits(keywordCount, 4))
        return nullptr;
    for (uint32_t k = 0; k < keywordCount && reader.Ok(); ++k)
    {
        const std::string keyword = reader.ReadString();
        // Testing first keeps a keyword that was cut short from reaching the lookup, which can add
        // new keywords.
        if (reader.Ok())
            record->keywords.Enable(LookupOrAddShaderKeyword(keyword.c_str()));
    }

    const uint32_t codeLength = reader.ReadU32();
    const uint8_t* code = reader.ReadCode(codeLength);
    if (!reader.Ok())
        return nullptr;
    // The code is copied, so the record does not depend on the entry's bytes afterwards.
    record->source.append(code, code + codeLength);

    record->channelBindings.usedChannels |= reader.ReadU32();
    const uint32_t bindingCount = reader.ReadU32();
    if (!reader.CountFits(bindingCount, 8))
        return nullptr;
    for (uint32_t b = 0; b < bindingCount && reader.Ok(); ++b)
    {
        const int32_t channel = static_cast<int32_t>(reader.ReadU32());
        const int32_t slot = static_cast<int32_t>(reader.ReadU32());
        // Pairs are not validated here and the result is ignored: a slot outside the table loses
        // that one binding, and the entry still loads.
        if (reader.Ok())
            BindChannelChecked(record->channelBindings, channel, slot, false, nullptr);
    }
    if (!reader.Ok() || !ReadConstantBuffers(reader, *record) || !ReadResources(reader, *record))
        return nullptr;
    return record.release();
}
