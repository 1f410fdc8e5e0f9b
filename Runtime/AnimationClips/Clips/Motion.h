#pragma once

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/SceneGraph/Player/TwoWayLinkList.h"

class AnimationClip;

// Anything an animator state can play. Controllers and playables that use a motion link their
// lists to its user list; the motion tells them when it was reloaded, renamed or destroyed.
class Motion : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(Motion, NamedObject, 207)
public:
    Motion(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CleanupBeforeDestroy() override;

    virtual float GetLength() const = 0;
    virtual float GetAverageAngularSpeed() const = 0;
    virtual Vector3f GetAverageSpeed() const = 0;
    virtual float GetApparentSpeed() const = 0;
    virtual bool IsHumanMotion() const = 0;
    virtual bool IsLooping() const = 0;
    virtual bool IsLegacy() const = 0;
    // Links the user's list and this motion's list to each other.
    virtual void LinkUser(TwoWayLinkList& userList);
    virtual dynamic_array<PPtr<AnimationClip>> GetAnimationClips() const = 0;

    TwoWayLinkList& GetUsers() { return m_Users; }
    // The message to every linked user, last-linked first.
    void NotifyUsers(const MessageIdentifier& message);

protected:
    TwoWayLinkList m_Users;
};
