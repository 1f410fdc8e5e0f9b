/*
 * Builds and edits a tree of channel groups and works out the volume, pitch, mute and pause that
 * hold at a node. Setters store only the group's own value; the Effective methods follow the
 * parent links to the root when asked, so moving a group changes its results at once. A group
 * lists its child groups but not its channels, which are found by scanning the system's channel
 * list for a matching m_Group. The setters and tree edits take the system's recursive lock, so one
 * may call another while holding it.
 */
#include "Platform/FMOD/FMODChannelGroup.h"

#include <algorithm>
#include <cstring>

#include "Platform/FMOD/FMODChannel.h"
#include "Platform/FMOD/FMODDSP.h"
#include "Platform/FMOD/FMODDSPConnection.h"
#include "Platform/FMOD/FMODSystem.h"
#include "Platform/FMOD/KitCallLog.h"
#include "Platform/FMOD/KitOutputs.h"
#include "Platform/FMOD/KitMemory.h"

namespace FMOD
{
// A null name is stored as an empty string. The fader is the first unit in the chain, and addDSP
// puts later units in front of it, so it stays last.
ChannelGroup::ChannelGroup(System* system, const char* name) : m_System(system), m_Name(name != nullptr ? name : "")
{
    m_Fader = KitNew<DSP>(FMOD_MEMORY_DSP_BUFFER, system, DSP::Kind::kGroupFader, nullptr);
    if (m_Fader != nullptr)
    {
        // The fader finds its group through m_FaderOf. Its m_Group stays null, so DSP::remove has
        // no effect on it and cannot take it out of the chain.
        m_Fader->m_FaderOf = this;
        m_Chain.push_back(m_Fader);
    }
}

// The group owns only its fader. Custom units live on, so their back pointers are cleared;
// otherwise a later DSP::remove would reach into a deleted group.
ChannelGroup::~ChannelGroup()
{
    for (DSP* unit : m_Chain)
        if (unit != m_Fader)
            unit->m_Group = nullptr;
    KitDelete(m_Fader, FMOD_MEMORY_DSP_BUFFER);
}

// Undoes both halves of the parent link, the entry in the parent's list and the pointer to it. It
// takes no lock itself; release and addGroup call it with the system lock held.
void ChannelGroup::Detach()
{
    if (m_Parent != nullptr)
    {
        auto& siblings = m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_Parent = nullptr;
}

// The child loop runs over a copy of m_Children because addGroup detaches each child from this
// group, which erases it from the list being emptied. The master group is refused, since it is
// where the children and channels go.
FMOD_RESULT ChannelGroup::release()
{
    FMOD_KIT_ENTER("ChannelGroup::release");
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    if (this == m_System->m_Master)
        return FMOD_ERR_INVALID_HANDLE;
    // Children and channels move to the master group, as when their group goes away.
    for (ChannelGroup* child : std::vector<ChannelGroup*>(m_Children))
        m_System->m_Master->addGroup(child);
    // Channels are moved whether running or not, as any that still pointed here would be left with
    // a dangling m_Group.
    for (Channel* channel : m_System->m_Channels)
        if (channel->m_Group == this)
            channel->m_Group = m_System->m_Master;
    Detach();
    m_System->ForgetGroup(this);
    // The guard refers to the system's mutex, not to a member of this group, so it can still
    // unlock after the delete. No member may be used from here on.
    KitDelete(this, FMOD_MEMORY_NORMAL);
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::addGroup(ChannelGroup* group)
{
    FMOD_KIT_ENTER("ChannelGroup::addGroup", group);
    if (group == nullptr || group == this)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    // Refuses a group that is already above this one, which would close a loop and make the walks
    // to the root endless. With A as parent of B, B.addGroup(A) looks at B, then at A, and fails
    // there.
    for (ChannelGroup* above = this; above != nullptr; above = above->m_Parent)
        if (above == group)
            return FMOD_ERR_INVALID_PARAM;
    // Detaching first keeps each group in one parent's list only. Adding a group to its present
    // parent moves it to the end of that list.
    group->Detach();
    group->m_Parent = this;
    m_Children.push_back(group);
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::addDSP(DSP* dsp, DSPConnection** connection)
{
    FMOD_KIT_ENTER("ChannelGroup::addDSP", dsp);
    if (dsp == nullptr || dsp->m_Kind != DSP::Kind::kCustom)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    // A unit sits in one chain at a time, so it leaves its former one before m_Group is
    // overwritten.
    dsp->remove();
    dsp->m_Group = this;
    // Lifts the cut that disconnectAll made on the output side; with it set, OutputUnit would
    // still return null.
    dsp->m_OutputsCut = false;
    // The newest unit becomes the head. Starting from [fader], adding A and then B gives [B, A,
    // fader], so the signal passes the fader, A and then B.
    m_Chain.insert(m_Chain.begin(), dsp);
    if (connection != nullptr)
    {
        static DSPConnection sConnection;
        *connection = &sConnection;
    }
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getDSPHead(DSP** dsp)
{
    FMOD_KIT_ENTER("ChannelGroup::getDSPHead");
    if (dsp == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    *dsp = m_Chain.front();
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::setVolume(float volume)
{
    FMOD_KIT_ENTER("ChannelGroup::setVolume", volume);
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    m_Volume = volume;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getVolume(float* volume)
{
    FMOD_KIT_ENTER("ChannelGroup::getVolume");
    return GiveRequired(volume, m_Volume);
}

FMOD_RESULT ChannelGroup::setPitch(float pitch)
{
    FMOD_KIT_ENTER("ChannelGroup::setPitch", pitch);
    // Written as a negated test so that NaN is refused along with negative values; 0 is accepted.
    if (!(pitch >= 0.0f))
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    m_Pitch = pitch;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getPitch(float* pitch)
{
    FMOD_KIT_ENTER("ChannelGroup::getPitch");
    return GiveRequired(pitch, m_Pitch);
}

FMOD_RESULT ChannelGroup::setMute(bool mute)
{
    FMOD_KIT_ENTER("ChannelGroup::setMute", mute);
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    m_Mute = mute;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getMute(bool* mute)
{
    FMOD_KIT_ENTER("ChannelGroup::getMute");
    return GiveRequired(mute, m_Mute);
}

FMOD_RESULT ChannelGroup::setPaused(bool paused)
{
    FMOD_KIT_ENTER("ChannelGroup::setPaused", paused);
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    m_Paused = paused;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getPaused(bool* paused)
{
    FMOD_KIT_ENTER("ChannelGroup::getPaused");
    return GiveRequired(paused, m_Paused);
}

FMOD_RESULT ChannelGroup::getName(char* name, int namelen)
{
    FMOD_KIT_ENTER("ChannelGroup::getName");
    if (name == nullptr || namelen <= 0)
        return FMOD_ERR_INVALID_PARAM;
    // strncpy leaves no terminator when the name fills the buffer, so the last byte is set by
    // hand. With namelen 4, "music" comes back as "mus".
    std::strncpy(name, m_Name.c_str(), size_t(namelen));
    name[namelen - 1] = '\0';
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getNumGroups(int* count)
{
    FMOD_KIT_ENTER("ChannelGroup::getNumGroups");
    return GiveRequired(count, static_cast<int>(m_Children.size()));
}

FMOD_RESULT ChannelGroup::getGroup(int index, ChannelGroup** group)
{
    FMOD_KIT_ENTER("ChannelGroup::getGroup", index);
    if (group == nullptr || index < 0 || index >= static_cast<int>(m_Children.size()))
        return FMOD_ERR_INVALID_PARAM;
    *group = m_Children[size_t(index)];
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getParentGroup(ChannelGroup** group)
{
    FMOD_KIT_ENTER("ChannelGroup::getParentGroup");
    return GiveRequired(group, m_Parent);
}

// Counts only running channels attached directly to this group; those of child groups are left
// out.
FMOD_RESULT ChannelGroup::getNumChannels(int* count)
{
    FMOD_KIT_ENTER("ChannelGroup::getNumChannels");
    if (count == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    *count = static_cast<int>(std::count_if(m_System->m_Channels.begin(), m_System->m_Channels.end(),
                                            [this](Channel* channel) { return channel->m_Group == this && channel->IsRunning(); }));
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getChannel(int index, Channel** channel)
{
    FMOD_KIT_ENTER("ChannelGroup::getChannel", index);
    if (channel == nullptr || index < 0)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    *channel = nullptr;
    int seen = 0;
    // seen advances only for a running channel of this group, because the earlier conditions
    // short-circuit. For index 1 the first match compares 0 and moves on, and the second compares
    // 1 and is returned.
    for (Channel* candidate : m_System->m_Channels)
        if (candidate->m_Group == this && candidate->IsRunning() && seen++ == index)
        {
            *channel = candidate;
            return FMOD_OK;
        }
    return FMOD_ERR_INVALID_PARAM;
}

FMOD_RESULT ChannelGroup::stop()
{
    FMOD_KIT_ENTER("ChannelGroup::stop");
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    // Works on a copy, so the loop stays valid if stopping a channel changes the system's list.
    // Channels in child groups keep playing.
    for (Channel* channel : std::vector<Channel*>(m_System->m_Channels))
        if (channel->m_Group == this)
            channel->stop();
    return FMOD_OK;
}

// A group at 0.5 under a parent at 0.5 and a root at 1.0 gives 0.25.
float ChannelGroup::EffectiveVolume() const
{
    float volume = 1.0f;
    for (const ChannelGroup* group = this; group != nullptr; group = group->m_Parent)
        volume *= group->m_Volume;
    return volume;
}

float ChannelGroup::EffectivePitch() const
{
    float pitch = 1.0f;
    for (const ChannelGroup* group = this; group != nullptr; group = group->m_Parent)
        pitch *= group->m_Pitch;
    return pitch;
}

bool ChannelGroup::EffectiveMute() const
{
    for (const ChannelGroup* group = this; group != nullptr; group = group->m_Parent)
        if (group->m_Mute)
            return true;
    return false;
}

bool ChannelGroup::EffectivePaused() const
{
    for (const ChannelGroup* group = this; group != nullptr; group = group->m_Parent)
        if (group->m_Paused)
            return true;
    return false;
}
}  // namespace FMOD
