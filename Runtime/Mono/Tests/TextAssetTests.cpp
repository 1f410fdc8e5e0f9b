/*
 * Writes a text asset to a byte stream and reads it back in both byte orders, checking that zeros
 * inside the text survive.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Mono/Tests/ScriptingTestSupport.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"

namespace
{
using TextAssetTest = ScriptingTest;

TEST_F(TextAssetTest, BytesWithZerosSurviveTheStream)
{
    auto* written = static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The explicit length keeps the zeros; without it the string would end at the first one and
    // hold just "a".
    const std::string raw("a\0b\0\0c", 6);
    written->SetScript(raw);
    std::vector<uint8_t> bytes = WriteTransferBytes(*written);
    for (bool swapped : {false, true})
    {
        auto* read = static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        if (swapped)
        {
            // The other byte order turns each stored count around; write it that way first.
            std::vector<uint8_t> other = bytes;
            // Counts of m_Name (empty), m_Script (6 bytes and 2 of padding) and m_PathName.
            for (size_t offset : {size_t(0), size_t(4), size_t(16)})
                std::reverse(other.begin() + offset, other.begin() + offset + 4);
            // Only the counts are reversed, because single text bytes have no byte order. The last
            // count sits at 16: 4 for the name's count, 4 for the script's, 6 bytes of text and 2
            // of padding.
            ReadTransferBytes<SwappedStreamReadTransfer>(*read, other);
        }
        else
        {
            EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*read, bytes), bytes.size());
        }
        EXPECT_EQ(read->GetScript(), raw) << swapped;
        DeleteObject(read);
    }
    DeleteObject(written);
}
}  // namespace
