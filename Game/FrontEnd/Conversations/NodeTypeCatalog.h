#pragma once

// The presentation of the seven node types (0 to 6) an editor offers. No icon image exists in
// this program, so both images are absent.

#include "Game/FrontEnd/Conversations/NodeTypeInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"

namespace Game
{
struct NodeTypeCatalog : System::Object
{
    XELCOR_MANAGED_CLASS();

    static System::Collections::Generic::Dictionary<int32_t, NodeTypeInfo*>* Create();
};
}
