#include "Managed/EngineAPI/IMGUI/HostData.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

#define ORVEX_DESCRIBE_HOST_DATA_PROPERTY(name)                             \
    c.Method<&HostData::get_##name>("get_" #name);                          \
    c.Method<&HostData::set_##name>("set_" #name);                          \
    c.Property(#name, "get_" #name, "set_" #name);

XELCOR_DEFINE_CLASS(OrvexEngine::HostData, OrvexEngine::kEngineImageName, "OrvexEngine", "HostData", System::Object)
{
    using OrvexEngine::HostData;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&HostData::m_Nat>("m_Nat", kFieldPrivate);
    c.Field<&HostData::m_GameType>("m_GameType", kFieldPrivate);
    c.Field<&HostData::m_GameName>("m_GameName", kFieldPrivate);
    c.Field<&HostData::m_ConnectedPlayers>("m_ConnectedPlayers", kFieldPrivate);
    c.Field<&HostData::m_PlayerLimit>("m_PlayerLimit", kFieldPrivate);
    c.Field<&HostData::m_IP>("m_IP", kFieldPrivate);
    c.Field<&HostData::m_Port>("m_Port", kFieldPrivate);
    c.Field<&HostData::m_PasswordProtected>("m_PasswordProtected", kFieldPrivate);
    c.Field<&HostData::m_Comment>("m_Comment", kFieldPrivate);
    c.Field<&HostData::m_GUID>("m_GUID", kFieldPrivate);
    c.Constructor<&HostData::_ctor>();
    ORVEX_DESCRIBE_HOST_DATA_PROPERTY(useNat)
    ORVEX_DESCRIBE_HOST_DATA_PROPERTY(gameType)
    ORVEX_DESCRIBE_HOST_DATA_PROPERTY(gameName)
    ORVEX_DESCRIBE_HOST_DATA_PROPERTY(connectedPlayers)
    ORVEX_DESCRIBE_HOST_DATA_PROPERTY(playerLimit)
    ORVEX_DESCRIBE_HOST_DATA_PROPERTY(ip)
    ORVEX_DESCRIBE_HOST_DATA_PROPERTY(port)
    ORVEX_DESCRIBE_HOST_DATA_PROPERTY(passwordProtected)
    ORVEX_DESCRIBE_HOST_DATA_PROPERTY(comment)
    ORVEX_DESCRIBE_HOST_DATA_PROPERTY(guid)
}

#undef ORVEX_DESCRIBE_HOST_DATA_PROPERTY
