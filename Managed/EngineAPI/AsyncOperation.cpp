#include "Managed/EngineAPI/AsyncOperation.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::AsyncOperation, OrvexEngine::kEngineImageName, "OrvexEngine", "AsyncOperation",
                    OrvexEngine::YieldInstruction)
{
    c.Flags(kTypeAttributePublic);
    c.Field<&OrvexEngine::AsyncOperation::m_Ptr>("m_Ptr", kFieldPrivate);
}

XELCOR_DEFINE_CLASS(OrvexEngine::ResourceRequest, OrvexEngine::kEngineImageName, "OrvexEngine", "ResourceRequest",
                    OrvexEngine::AsyncOperation)
{
    c.Flags(kTypeAttributePublic);
}

XELCOR_DEFINE_CLASS(OrvexEngine::AssetBundleRequest, OrvexEngine::kEngineImageName, "OrvexEngine", "AssetBundleRequest",
                    OrvexEngine::AsyncOperation)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}

XELCOR_DEFINE_CLASS(OrvexEngine::AssetBundleCreateRequest, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "AssetBundleCreateRequest", OrvexEngine::AsyncOperation)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}
