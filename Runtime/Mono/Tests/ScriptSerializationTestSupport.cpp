/*
 * Pushes a script object's fields through in-memory buffers in several ways: a plain write and
 * read, a read of swapped bytes, a type-tree description and a checked read by name. The field
 * work is done by TransferScriptData; the functions here set up the transfer, name the class and
 * report how far a reader got. The cached fixture shares one class cache between transfers and
 * owns the command list table in it. A separate walk follows the tree alone, so its end position
 * can be compared with that of the real readers.
 */
#include "Runtime/Mono/Tests/ScriptSerializationTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Runtime/Mono/Serialization/ScriptCommandListTable.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/Mono/Tests/ScriptSerializationFixtureClasses.h"
#include "Runtime/ObjectModel/Serialize/FieldConversions.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"

void ScriptSerializationTest::SetUpTestSuite()
{
    // Static set-up functions hide the base version instead of overriding it, so the base has to
    // be called by hand.
    ScriptingTest::SetUpTestSuite();
    SerializationFixture::RegisterSerializationFixtureClasses();
}

ScriptingClassPtr ScriptSerializationTest::SerializationClass(const char* name)
{
    return FindScriptingClass("MonoFixture.dll", "SerializationFixture", name);
}

ScriptingObjectPtr ScriptSerializationTest::NewScriptObject(const char* className)
{
    ScriptingObjectPtr object = ScriptingObjectNew(SerializationClass(className));
    ScriptingRunDefaultConstructor(object);
    return object;
}

void CachedScriptSerializationTest::TearDown()
{
    // Taking the pointer out with exchange leaves null in the cache, so it never points at a freed
    // table.
    FreeScriptCommandListTable(m_Cache.commandListTable.exchange(nullptr));
    ScriptSerializationTest::TearDown();
}

MonoScriptCache* CachedScriptSerializationTest::CacheOf(const char* className)
{
    ScriptingClassPtr klass = SerializationClass(className);
    // A table fits only the class it was built for. Asking again for the same class keeps it, so a
    // second transfer can reuse the lists. The returned address is the same for every class, so a
    // pointer got earlier follows the newest class.
    if (m_Cache.klass != klass)
        FreeScriptCommandListTable(m_Cache.commandListTable.exchange(nullptr));
    m_Cache.klass = klass;
    return &m_Cache;
}

std::vector<uint8_t> WriteScriptFields(ScriptingObjectPtr instance, MonoScriptCache* cache)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer transfer;
    transfer.GetStream().Init(sink);
    TransferScriptData(transfer, instance, ScriptingObjectGetClass(instance), cache);
    // The stream is finished before bytes is copied into the result.
    transfer.GetStream().Finish();
    return TransferTestVector(bytes);
}

namespace
{
// One body serves both byte orders. A result below bytes.size() means unread data: 8 for a 12-byte
// buffer leaves the last four bytes.
template <class Reader>
size_t ReadScriptFieldsWith(ScriptingObjectPtr instance, const std::vector<uint8_t>& bytes, MonoScriptCache* cache)
{
    dynamic_array<uint8_t> stored = TransferTestByteArray(bytes);
    MemoryCacheReader source(stored);
    Reader transfer;
    transfer.GetStream().Init(source, 0, bytes.size());
    TransferScriptData(transfer, instance, ScriptingObjectGetClass(instance), cache);
    return transfer.GetStream().End();
}
}  // namespace

size_t ReadScriptFields(ScriptingObjectPtr instance, const std::vector<uint8_t>& bytes, MonoScriptCache* cache)
{
    return ReadScriptFieldsWith<StreamReadTransfer>(instance, bytes, cache);
}

void DescribeScriptFields(TypeTree& tree, ScriptingObjectPtr instance, ScriptingClassPtr klass)
{
    // The class is a parameter of its own because a null instance has none to ask for.
    TypeTreeTransfer transfer(tree, 0);
    transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
    TransferScriptData(transfer, instance, klass, nullptr);
    transfer.EndTransfer();
}

void CheckedReadScriptFields(ScriptingObjectPtr instance, const TypeTree& stored, const std::vector<uint8_t>& bytes, uint32_t flags)
{
    dynamic_array<uint8_t> storedBytes = TransferTestByteArray(bytes);
    MemoryCacheReader source(storedBytes);
    CheckedReadTransfer transfer(stored.Root(), flags);
    transfer.Init(source, 0, bytes.size());
    // Without a matching root, the instance keeps its values and no EndTransfer is due.
    if (transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true) == CheckedReadTransfer::kNotStored)
        return;
    TransferScriptData(transfer, instance, ScriptingObjectGetClass(instance), nullptr);
    transfer.EndTransfer();
}

size_t SwappedReadScriptFields(ScriptingObjectPtr instance, const std::vector<uint8_t>& bytes)
{
    return ReadScriptFieldsWith<SwappedStreamReadTransfer>(instance, bytes, nullptr);
}

namespace
{
constexpr size_t kWalkFailed = SIZE_MAX;

// Returns the position after the node, counted from the start of the buffer, so alignment is
// relative to that start too.
size_t WalkStoredNode(const TypeTreeIterator& node, std::vector<uint8_t>& bytes, size_t position, bool swap)
{
    const TypeTreeNode& stored = node.GetNode();
    if (stored.m_IsArray)
    {
        if (position + 4 > bytes.size())
            return kWalkFailed;
        uint8_t* countBytes = bytes.data() + position;
        uint32_t count = 0;
        // The count is copied out before its bytes are reversed, so the loop runs on the unswapped
        // value. Input must therefore be in host order, even with swap set.
        std::memcpy(&count, countBytes, 4);
        if (swap)
            std::reverse(countBytes, countBytes + 4);
        position += 4;
        // The array's first child describes the count, already consumed above; its sibling
        // describes one element and is walked once per element.
        TypeTreeIterator element = node.FirstChild().NextSibling();
        for (uint32_t i = 0; i < count && position != kWalkFailed; ++i)
            position = WalkStoredNode(element, bytes, position, swap);
    }
    else if (node.FirstChild())
    {
        for (TypeTreeIterator child = node.FirstChild(); child && position != kWalkFailed; child = child.NextSibling())
            position = WalkStoredNode(child, bytes, position, swap);
    }
    else
    {
        const size_t size = static_cast<size_t>(stored.m_ByteSize);
        // The sign test is needed beside the range test: -1 cast to size_t is SIZE_MAX, and
        // position 4 plus that wraps to 3, which would look in range.
        if (stored.m_ByteSize < 0 || position + size > bytes.size())
            return kWalkFailed;
        if (swap && size > 1 && std::strcmp(node.GetName(), "rgba") != 0)
            std::reverse(bytes.begin() + position, bytes.begin() + position + size);
        position += size;
    }
    // Rounds up to a multiple of four: 5 becomes 8, 8 stays. A failed walk must skip this, as
    // SIZE_MAX + 3 wraps to 2 and rounds to 0, a valid-looking position.
    if (position != kWalkFailed && (stored.m_MetaFlag & 0x4000))
        position = (position + 3) & ~size_t(3);
    return position;
}
}  // namespace

size_t WalkStoredScriptFields(const TypeTree& tree, std::vector<uint8_t>& bytes, bool swap)
{
    return WalkStoredNode(tree.Root(), bytes, 0, swap);
}

void ScriptLayoutChangeTest::SetUpTestSuite()
{
    ScriptSerializationTest::SetUpTestSuite();
    RegisterAllFieldConversions();
}

void ScriptLayoutChangeTest::ReadOldLayout(ScriptingObjectPtr stored, ScriptingObjectPtr current)
{
    TypeTree tree;
    // Tree and bytes both come from stored, so they agree; the class of current matters only in
    // the read.
    DescribeScriptFields(tree, stored, ScriptingObjectGetClass(stored));
    CheckedReadScriptFields(current, tree, WriteScriptFields(stored));
}
