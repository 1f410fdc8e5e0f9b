#include "Managed/EngineAPI/ScriptAttributes.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::SerializeField, OrvexEngine::kEngineImageName, "OrvexEngine", "SerializeField", System::Attribute)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}

XELCOR_DEFINE_CLASS(OrvexEngine::SerializePrivateVariables, OrvexEngine::kEngineImageName, "OrvexEngine", "SerializePrivateVariables", System::Attribute)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}

XELCOR_DEFINE_CLASS(OrvexEngine::HideInInspector, OrvexEngine::kEngineImageName, "OrvexEngine", "HideInInspector", System::Attribute)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}

XELCOR_DEFINE_CLASS(OrvexEngine::RPC, OrvexEngine::kEngineImageName, "OrvexEngine", "RPC", System::Attribute)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}

XELCOR_DEFINE_CLASS(OrvexEngine::SharedBetweenAnimatorsAttribute, OrvexEngine::kEngineImageName, "OrvexEngine", "SharedBetweenAnimatorsAttribute", System::Attribute)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}

XELCOR_DEFINE_CLASS(OrvexEngine::ImageEffectOpaque, OrvexEngine::kEngineImageName, "OrvexEngine", "ImageEffectOpaque", System::Attribute)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}

XELCOR_DEFINE_CLASS(OrvexEngine::ImageEffectTransformsToLDR, OrvexEngine::kEngineImageName, "OrvexEngine", "ImageEffectTransformsToLDR", System::Attribute)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}

XELCOR_DEFINE_CLASS(OrvexEngine::AssemblyIsEditorAssembly, OrvexEngine::kEngineImageName, "OrvexEngine", "AssemblyIsEditorAssembly", System::Attribute)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Serialization::FormerlySerializedAsAttribute, OrvexEngine::kEngineImageName,
                    "OrvexEngine.Serialization", "FormerlySerializedAsAttribute", System::Attribute)
{
    using OrvexEngine::Serialization::FormerlySerializedAsAttribute;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&FormerlySerializedAsAttribute::m_oldName>("m_oldName", kFieldPrivate);
    c.Constructor<&FormerlySerializedAsAttribute::_ctor>();
    c.Method<&FormerlySerializedAsAttribute::get_oldName>("get_oldName");
    c.Property("oldName", "get_oldName");
}
