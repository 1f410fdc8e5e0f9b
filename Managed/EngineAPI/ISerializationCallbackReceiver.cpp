#include "Managed/EngineAPI/ISerializationCallbackReceiver.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::ISerializationCallbackReceiver, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "ISerializationCallbackReceiver", void)
{
    using OrvexEngine::ISerializationCallbackReceiver;
    c.Interface().Flags(kTypeAttributePublic);
    c.Abstract<&ISerializationCallbackReceiver::OnBeforeSerialize>("OnBeforeSerialize");
    c.Abstract<&ISerializationCallbackReceiver::OnAfterDeserialize>("OnAfterDeserialize");
}

namespace OrvexEngine
{
void ISerializationCallbackReceiver::OnBeforeSerialize()
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}

void ISerializationCallbackReceiver::OnAfterDeserialize()
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
}
