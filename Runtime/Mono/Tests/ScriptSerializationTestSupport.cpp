#include "Runtime/Mono/Tests/ScriptSerializationTestSupport.h"

#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/Mono/Tests/ScriptSerializationFixtureClasses.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"

void ScriptSerializationTest::SetUpTestSuite()
{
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

std::vector<uint8_t> WriteScriptFields(ScriptingObjectPtr instance, MonoScriptCache* cache)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer transfer;
    transfer.GetStream().Init(sink);
    TransferScriptData(transfer, instance, ScriptingObjectGetClass(instance), cache);
    transfer.GetStream().Finish();
    return TransferTestVector(bytes);
}

size_t ReadScriptFields(ScriptingObjectPtr instance, const std::vector<uint8_t>& bytes, MonoScriptCache* cache)
{
    dynamic_array<uint8_t> stored = TransferTestByteArray(bytes);
    MemoryCacheReader source(stored);
    StreamReadTransfer transfer;
    transfer.GetStream().Init(source, 0, bytes.size());
    TransferScriptData(transfer, instance, ScriptingObjectGetClass(instance), cache);
    return transfer.GetStream().End();
}
