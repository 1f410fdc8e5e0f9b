#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Managed/EngineAPI/Platform/LegacyNetworkInternalCalls.h"
#include "Managed/EngineAPI/Platform/LegacyNetworkTypes.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_BIT_STREAM_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::BitStream, OrvexEngine::kEngineImageName, "OrvexEngine", "BitStream", System::Object)
{
    using OrvexEngine::BitStream;
    using OrvexEngine::NetworkPlayer;
    using OrvexEngine::NetworkViewID;
    using OrvexEngine::Quaternion;
    using OrvexEngine::Vector3;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&BitStream::nativePacker>("nativePacker", kFieldPrivate);
    c.Method<static_cast<void (BitStream::*)(bool&)>(&BitStream::Serialize)>("Serialize");
    c.Method<static_cast<void (BitStream::*)(char16_t&)>(&BitStream::Serialize)>("Serialize");
    c.Method<static_cast<void (BitStream::*)(int16_t&)>(&BitStream::Serialize)>("Serialize");
    c.Method<static_cast<void (BitStream::*)(int32_t&)>(&BitStream::Serialize)>("Serialize");
    c.Method<static_cast<void (BitStream::*)(float&)>(&BitStream::Serialize)>("Serialize");
    c.Method<static_cast<void (BitStream::*)(float&, float)>(&BitStream::Serialize)>("Serialize");
    c.Method<static_cast<void (BitStream::*)(Quaternion&)>(&BitStream::Serialize)>("Serialize");
    c.Method<static_cast<void (BitStream::*)(Quaternion&, float)>(&BitStream::Serialize)>("Serialize");
    c.Method<static_cast<void (BitStream::*)(Vector3&)>(&BitStream::Serialize)>("Serialize");
    c.Method<static_cast<void (BitStream::*)(Vector3&, float)>(&BitStream::Serialize)>("Serialize");
    c.Method<static_cast<void (BitStream::*)(NetworkPlayer&)>(&BitStream::Serialize)>("Serialize");
    c.Method<static_cast<void (BitStream::*)(NetworkViewID&)>(&BitStream::Serialize)>("Serialize");
    c.Method<static_cast<void (BitStream::*)(System::String*&)>(&BitStream::Serialize)>("Serialize");
    c.Property<&BitStream::get_isReading>("isReading");
    c.Property<&BitStream::get_isWriting>("isWriting");
}

namespace OrvexEngine
{
using namespace InternalCalls;

namespace
{
XelcorObject* StreamObject(BitStream* stream) { return reinterpret_cast<XelcorObject*>(stream); }
}

void BitStream::Serialize(bool& value)
{
    int32_t flag = value ? 1 : 0;
    BitStream_Serializeb::Invoke(StreamObject(this), &flag);
    value = flag != 0;
}

void BitStream::Serialize(char16_t& value) { BitStream_Serializec::Invoke(StreamObject(this), &value); }
void BitStream::Serialize(int16_t& value) { BitStream_Serializes::Invoke(StreamObject(this), &value); }
void BitStream::Serialize(int32_t& value) { BitStream_Serializei::Invoke(StreamObject(this), &value); }
void BitStream::Serialize(float& value) { Serialize(value, kDefaultMaxDelta); }
void BitStream::Serialize(float& value, float maxDelta) { BitStream_Serializef::Invoke(StreamObject(this), &value, maxDelta); }
void BitStream::Serialize(Quaternion& value) { Serialize(value, kDefaultMaxDelta); }

void BitStream::Serialize(Quaternion& value, float maxDelta)
{
    BitStream_INTERNAL_CALL_Serializeq::Invoke(StreamObject(this), &value, maxDelta);
}

void BitStream::Serialize(Vector3& value) { Serialize(value, kDefaultMaxDelta); }

void BitStream::Serialize(Vector3& value, float maxDelta)
{
    BitStream_INTERNAL_CALL_Serializev::Invoke(StreamObject(this), &value, maxDelta);
}

void BitStream::Serialize(NetworkPlayer& value)
{
    int32_t index = value.index;
    BitStream_Serializei::Invoke(StreamObject(this), &index);
    value.index = index;
}

void BitStream::Serialize(NetworkViewID& value) { BitStream_INTERNAL_CALL_Serializen::Invoke(StreamObject(this), &value); }
bool BitStream::get_isReading() { return BitStream_get_isReading::Invoke(StreamObject(this)); }
bool BitStream::get_isWriting() { return BitStream_get_isWriting::Invoke(StreamObject(this)); }

void BitStream::Serialize(System::String*& value)
{
    XelcorString* text = RawString(value);
    BitStream_Serialize::Invoke(StreamObject(this), &text);
    value = ManagedString(text);
}
}  // namespace OrvexEngine
