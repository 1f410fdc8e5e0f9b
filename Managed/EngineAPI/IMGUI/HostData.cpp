/*
 * Describes HostData to the managed runtime: private fields under their C++ names, a parameterless
 * constructor and a read-write property over each field. The descriptor built here reaches the
 * runtime through the list in RegisterEngineIMGUIClasses.
 */
#include "Managed/EngineAPI/IMGUI/HostData.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::HostData, OrvexEngine::kEngineImageName, "OrvexEngine", "HostData", System::Object)
{
    using OrvexEngine::HostData;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // The fields are listed in the order the struct declares them, which is also the order of the
    // engine's copy, so a change to one list belongs in the other.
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
    // The property is a bool while the field under it is an int32_t: reflection on m_Nat sees a
    // number, and scripts using useNat see true or false. The passwordProtected property works the
    // same way.
    c.Property<&HostData::get_useNat, &HostData::set_useNat>("useNat");
    c.Property<&HostData::get_gameType, &HostData::set_gameType>("gameType");
    c.Property<&HostData::get_gameName, &HostData::set_gameName>("gameName");
    c.Property<&HostData::get_connectedPlayers, &HostData::set_connectedPlayers>("connectedPlayers");
    c.Property<&HostData::get_playerLimit, &HostData::set_playerLimit>("playerLimit");
    c.Property<&HostData::get_ip, &HostData::set_ip>("ip");
    c.Property<&HostData::get_port, &HostData::set_port>("port");
    c.Property<&HostData::get_passwordProtected, &HostData::set_passwordProtected>("passwordProtected");
    c.Property<&HostData::get_comment, &HostData::set_comment>("comment");
    c.Property<&HostData::get_guid, &HostData::set_guid>("guid");
}
