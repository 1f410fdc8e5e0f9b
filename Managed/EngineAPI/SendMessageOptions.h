#pragma once

// Whether a message must find a receiver. The engine accepts the value and never acts on it: a
// message without receiver is dropped either way.

#include <cstdint>

#include "Platform/Xelcor/ClassBuilder.h"

namespace OrvexEngine
{
enum class SendMessageOptions : int32_t
{
    RequireReceiver = 0,
    DontRequireReceiver = 1,
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::SendMessageOptions);
