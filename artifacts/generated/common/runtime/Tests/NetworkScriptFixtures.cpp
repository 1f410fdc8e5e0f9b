/*
 * Defines and registers a script whose network callback passes ten fields through the given stream
 * and then records the direction, the message info and the number of passes. One call sequence
 * serves both writing and reading, so the field order is the data layout.
 */
#include "artifacts/generated/common/runtime/Tests/NetworkScriptFixtures.h"

#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/Runtime.h"

XELCOR_DEFINE_CLASS(NetworkScriptFixture::StreamedValues, "EngineBindingsFixture.dll", "NetworkScriptFixture", "StreamedValues",
                    OrvexEngine::MonoBehaviour)
{
    // Binds the callback under the name by which it is looked up.
    c.Method<&NetworkScriptFixture::StreamedValues::OnSerializeNetworkView>("OnSerializeNetworkView");
}

namespace NetworkScriptFixture
{
void StreamedValues::OnSerializeNetworkView(OrvexEngine::BitStream* stream, OrvexEngine::NetworkMessageInfo info)
{
    // Both ends must keep this order.
    stream->Serialize(flag);
    stream->Serialize(letter);
    stream->Serialize(small);
    stream->Serialize(number);
    stream->Serialize(ratio);
    stream->Serialize(rotation);
    stream->Serialize(position);
    stream->Serialize(player);
    stream->Serialize(viewID);
    stream->Serialize(text);
    sawReading = stream->get_isReading();
    sawWriting = stream->get_isWriting();
    lastInfo = info;
    ++passes;
}

void RegisterNetworkScriptFixtures() { xelcor::RegisterAssembly("EngineBindingsFixture.dll", {&StreamedValues::Class}); }
ScriptingClassPtr StreamedValuesClass() { return xelcor::ClassOf<StreamedValues*>(); }
}  // namespace NetworkScriptFixture
