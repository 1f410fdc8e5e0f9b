/*
 * Turns collision messages sent to a listener component into entries of one list that tests read
 * back. RegisterHandlers ties the message to HearParticleCollision for this class, and each
 * delivery then appends a pair to the list behind Heard(). Nothing here empties that list, so
 * entries carry over between tests unless the caller clears it.
 */
#include "Runtime/ParticleSystems/Tests/ParticleCollisionListener.h"

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(ParticleCollisionListener)

namespace
{
void HearParticleCollision(Object* receiver, int, MessageData& data)
{
    auto* listener = static_cast<ParticleCollisionListener*>(receiver);
    // Neither cast is checked: the payload must really be a GameObject.
    ParticleCollisionListener::Heard().emplace_back(listener->GetGameObject(),
                                                    static_cast<GameObject*>(data.Get<Object*>()));
}
}  // namespace

void ParticleCollisionListener::RegisterHandlers()
{
    RegisterMessageCallback(kClassID, kOnParticleCollision, &HearParticleCollision,
                            kOnParticleCollision.parameterClassID);
}

std::vector<std::pair<GameObject*, GameObject*>>& ParticleCollisionListener::Heard()
{
    static std::vector<std::pair<GameObject*, GameObject*>> heard;
    return heard;
}
