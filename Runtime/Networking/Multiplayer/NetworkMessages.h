#pragma once

#include <cstdint>

struct MessageIdentifier;

// The multiplayer notifications, delivered to every game object active in the hierarchy (and
// so to scripts): with an int32 argument tagged with the pseudo class 100000, or with none.
constexpr int32_t kNetworkMessageParameterClass = 100000;

void SendNetworkMessageWithInt(const MessageIdentifier& message, int32_t value);
void SendNetworkMessage(const MessageIdentifier& message);
