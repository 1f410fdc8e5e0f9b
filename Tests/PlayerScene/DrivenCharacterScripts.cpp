/*
 * Registers the behaviour class with the scripting runtime and tallies its state entries in one
 * process-wide record, which the test fixture resets before building its character.
 */
#include "Tests/PlayerScene/DrivenCharacterScripts.h"

#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(DrivenCharacter::WaveWatcher, "DrivenCharacterFixture.dll", "DrivenCharacter", "WaveWatcher",
                    OrvexEngine::StateMachineBehaviour)
{
    c.Method<&DrivenCharacter::WaveWatcher::OnStateEnter>("OnStateEnter");
}

namespace DrivenCharacter
{
WaveEntries& Entries()
{
    static WaveEntries entries;
    return entries;
}

void WaveWatcher::OnStateEnter(OrvexEngine::Animator*, OrvexEngine::AnimatorStateInfo info, int32_t)
{
    ++Entries().count;
    // An entry under another name raises count alone.
    if (info.IsName(System::String::FromUtf8("Wave")))
        ++Entries().byName;
}
}  // namespace DrivenCharacter
