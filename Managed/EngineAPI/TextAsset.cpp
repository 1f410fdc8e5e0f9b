/*
 * Registers TextAsset with the managed runtime and answers its text property with one engine call,
 * whose raw string passes through ManagedString to become the managed type.
 */
#include "Managed/EngineAPI/TextAsset.h"

#include "Managed/EngineAPI/DeviceInternalCalls.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_TEXT_ASSET_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::TextAsset, OrvexEngine::kEngineImageName, "OrvexEngine", "TextAsset", OrvexEngine::Object)
{
    using OrvexEngine::TextAsset;
    c.Flags(kTypeAttributePublic);
    // ToString forwards to get_text, so the override and the text property below make the same
    // engine call.
    c.Virtual<&TextAsset::ToString>("ToString");
    c.Property<&TextAsset::get_text>("text");
}

namespace OrvexEngine
{
System::String* TextAsset::get_text() { return ManagedString(InternalCalls::TextAsset_get_text::Invoke(this)); }
}
