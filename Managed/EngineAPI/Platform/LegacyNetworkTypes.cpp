/*
 * Describes the legacy network types to the runtime's class model: each definition names the
 * managed class and its base, marks it public and sealed, and registers any fields by member
 * pointer. Those fields are private to scripts although the C++ structs leave them public.
 */
#include "Managed/EngineAPI/Platform/LegacyNetworkTypes.h"

#include "Managed/EngineAPI/EngineImage.h"

XELCOR_DEFINE_CLASS(OrvexEngine::NetworkPlayer, OrvexEngine::kEngineImageName, "OrvexEngine", "NetworkPlayer", System::ValueType)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&OrvexEngine::NetworkPlayer::index>("index", kFieldPrivate);
}

XELCOR_DEFINE_CLASS(OrvexEngine::NetworkViewID, OrvexEngine::kEngineImageName, "OrvexEngine", "NetworkViewID", System::ValueType)
{
    using OrvexEngine::NetworkViewID;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&NetworkViewID::a>("a", kFieldPrivate);
    c.Field<&NetworkViewID::b>("b", kFieldPrivate);
    c.Field<&NetworkViewID::c>("c", kFieldPrivate);
}

XELCOR_DEFINE_CLASS(OrvexEngine::NetworkMessageInfo, OrvexEngine::kEngineImageName, "OrvexEngine", "NetworkMessageInfo",
                    System::ValueType)
{
    using OrvexEngine::NetworkMessageInfo;
    // The order follows the asserted layout: the 8-byte time stamp at 0, the 4-byte player at 8
    // and the 12-byte ID at 12, which makes 24 bytes.
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&NetworkMessageInfo::m_TimeStamp>("m_TimeStamp", kFieldPrivate);
    c.Field<&NetworkMessageInfo::m_Sender>("m_Sender", kFieldPrivate);
    c.Field<&NetworkMessageInfo::m_ViewID>("m_ViewID", kFieldPrivate);
}

XELCOR_DEFINE_CLASS(OrvexEngine::BitStream, OrvexEngine::kEngineImageName, "OrvexEngine", "BitStream", System::Object)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&OrvexEngine::BitStream::nativePacker>("nativePacker", kFieldPrivate);
}

XELCOR_DEFINE_CLASS(OrvexEngine::NetworkView, OrvexEngine::kEngineImageName, "OrvexEngine", "NetworkView", OrvexEngine::Behaviour)
{
    // No field is registered because the struct adds none to Behaviour.
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}
