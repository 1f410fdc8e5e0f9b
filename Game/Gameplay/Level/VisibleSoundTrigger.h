#pragma once

// A sound that plays only for a subject seen on screen: at its first update it plays its audio
// source and enables its partner behaviour when the subject's renderer is visible, and removes
// its own object otherwise. It also goes when the subject does.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct VisibleSoundTrigger : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* subject;
    bool started;

    XELCOR_MANAGED_CLASS();

    void Update();

private:
    OrvexEngine::Behaviour* Partner();
};
}
