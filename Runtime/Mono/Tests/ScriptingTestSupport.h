#pragma once

// The scripting tests' world: engine classes registered, the runtime started with the engine
// assembly and "MonoFixture.dll", and a scripting manager loaded with both assemblies.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace System
{
struct String;
}
class TextAsset;

// The assembly the scripting tests' own managed classes are described in.
constexpr const char* kFixtureImage = "MonoFixture.dll";

// Managed strings made from UTF-8 (all of it, or length bytes), and the UTF-8 of one.
System::String* ManagedText(const char* utf8);
System::String* ManagedText(const char* utf8, uint32_t length);
std::string Utf8Of(System::String* string);
// A text asset made as loading makes one.
TextAsset* NewTextAsset();

// A log entry as the final delivery step sees it.
struct DeliveredLogEntry
{
    std::string message;
    std::string file;
    int line;
    LogMode mode;
    int instanceID;
};

// Records every delivered entry while it lives.
class DeliveredLogRecorder
{
public:
    DeliveredLogRecorder();
    ~DeliveredLogRecorder();
    const std::vector<DeliveredLogEntry>& Entries() const;
    size_t CountOf(const std::string& message) const;
};

class ScriptingTest : public testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    static ScriptingClassPtr FixtureClass(const char* name);
    static ScriptingClassPtr EngineClass(const char* name);
    static ScriptingMethodHandle CallsMethod(const char* name);
};

// The manager in its context slot, loaded with the engine and fixture assemblies.
MonoManager& LoadTestScriptingManager();
