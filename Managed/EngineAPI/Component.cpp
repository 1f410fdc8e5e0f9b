#include "Managed/EngineAPI/Component.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Component, OrvexEngine::kEngineImageName, "OrvexEngine", "Component", OrvexEngine::Object)
{
    c.Flags(kTypeAttributePublic);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Behaviour, OrvexEngine::kEngineImageName, "OrvexEngine", "Behaviour", OrvexEngine::Component)
{
    c.Flags(kTypeAttributePublic);
}

XELCOR_DEFINE_CLASS(OrvexEngine::MonoBehaviour, OrvexEngine::kEngineImageName, "OrvexEngine", "MonoBehaviour",
                    OrvexEngine::Behaviour)
{
    c.Flags(kTypeAttributePublic);
}

XELCOR_DEFINE_CLASS(OrvexEngine::ScriptableObject, OrvexEngine::kEngineImageName, "OrvexEngine", "ScriptableObject",
                    OrvexEngine::Object)
{
    c.Flags(kTypeAttributePublic);
}

XELCOR_DEFINE_CLASS(OrvexEngine::StateMachineBehaviour, OrvexEngine::kEngineImageName, "OrvexEngine", "StateMachineBehaviour",
                    OrvexEngine::ScriptableObject)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
}
