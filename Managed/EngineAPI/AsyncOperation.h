#pragma once

// The managed handles of asynchronous engine operations; the engine keeps the native operation
// in m_Ptr.

#include "Managed/EngineAPI/YieldInstruction.h"

namespace OrvexEngine
{
struct AsyncOperation : YieldInstruction
{
    void* m_Ptr;

    XELCOR_MANAGED_CLASS();
};

struct ResourceRequest : AsyncOperation
{
    XELCOR_MANAGED_CLASS();
};

struct AssetBundleRequest : AsyncOperation
{
    XELCOR_MANAGED_CLASS();
};

struct AssetBundleCreateRequest : AsyncOperation
{
    XELCOR_MANAGED_CLASS();
};
}
