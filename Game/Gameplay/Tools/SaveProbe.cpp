/*
 * Carries two integers between this component and a save file through a record object. Save copies
 * them into a new record and writes it; Load reads the file back and copies them out. Both use the
 * same file name and record type, which must stay matched for a saved record to be readable.
 */
#include "Game/Gameplay/Tools/SaveProbe.h"

#include "Game/FrontEnd/Saves/SavedGameFile.h"
#include "Game/FrontEnd/Saves/SecondaryProgressData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"

XELCOR_DEFINE_CLASS(Game::SaveProbe, GameScripts::kGameAssemblyName, "", "SaveProbe", OrvexEngine::MonoBehaviour)
{
    using Game::SaveProbe;
    c.Flags(kTypeAttributePublic);
    c.StaticField<&SaveProbe::instance>("instance");
    c.Field<&SaveProbe::valueA>("valueA");
    c.Field<&SaveProbe::valueB>("valueB");
    c.Method<&SaveProbe::Start>("Start", kMethodPrivate);
    c.Method<&SaveProbe::Save>("Save");
    c.Method<&SaveProbe::Load>("Load");
}

namespace Game
{
SaveProbe* SaveProbe::instance = nullptr;

// The save procedure's own codec needs no serializer setting, on the phone or elsewhere.
void SaveProbe::Start()
{
    OrvexEngine::Object::DontDestroyOnLoad(get_gameObject());
    // A later probe that starts takes this reference over from the earlier one.
    instance = this;
}

void SaveProbe::Save()
{
    OrvexEngine::Debug::Log(System::String::FromUtf8(kSavingLog));
    auto* record = xelcor::New<SecondaryProgressData>();
    record->valueA = valueA;
    record->valueB = valueB;
    SavedGameFile::Write(Names::kSecondaryProgressFile, record);
    OrvexEngine::Debug::Log(System::String::FromUtf8(kSavedLog));
}

void SaveProbe::Load()
{
    System::Object* read = SavedGameFile::Read(Names::kSecondaryProgressFile, System::Type::Of<SecondaryProgressData*>());
    // With nothing read, both values stay as they were.
    if (read == nullptr)
        return;
    // The cast comes before either assignment, so a record of another type raises before one value
    // could change without the other.
    auto* record = xelcor::CastClass<SecondaryProgressData>(read);
    valueA = record->valueA;
    valueB = record->valueB;
}
}
