/*
 * Implements the units of the mixing graph and the links between them. Most of the graph is not
 * stored as links: a unit's neighbours are derived from its place in a group's chain and from the
 * group tree, while links made by addInput are kept in two parallel vectors on the receiving unit.
 * Process runs a custom unit's read callback over a block and applies the mix levels of both sorts
 * of link. Graph edits hold the system's recursive lock, and release must take a unit out of every
 * list before it is deleted.
 */
#include "Platform/FMOD/FMODDSP.h"

#include <algorithm>
#include <cstring>

#include "Platform/FMOD/FMODChannel.h"
#include "Platform/FMOD/FMODChannelGroup.h"
#include "Platform/FMOD/FMODDSPConnection.h"
#include "Platform/FMOD/FMODSystem.h"
#include "Platform/FMOD/KitCallLog.h"
#include "Platform/FMOD/KitOutputs.h"
#include "Platform/FMOD/KitMemory.h"

namespace FMOD
{
namespace
{
void SetConnection(DSPConnection** connection, DSPConnection* link)
{
    if (connection != nullptr)
        *connection = link;
}

// m_ExtraInputs and m_ExtraConnections are matched by index, so both lose the same entry. The link
// object belongs to the receiving unit and is freed here; the input unit itself is left alone.
void DropExtraInput(DSP& unit, size_t index)
{
    KitDelete(unit.m_ExtraConnections[index], FMOD_MEMORY_NORMAL);
    unit.m_ExtraConnections.erase(unit.m_ExtraConnections.begin() + long(index));
    unit.m_ExtraInputs.erase(unit.m_ExtraInputs.begin() + long(index));
}
}  // namespace

FMOD_RESULT DSPConnection::setMix(float volume)
{
    FMOD_KIT_ENTER("DSPConnection::setMix", volume);
    m_Mix = volume;
    return FMOD_OK;
}

FMOD_RESULT DSPConnection::getMix(float* volume)
{
    FMOD_KIT_ENTER("DSPConnection::getMix");
    return GiveRequired(volume, m_Mix);
}

DSP::DSP(System* system, Kind kind, const FMOD_DSP_DESCRIPTION* description) : m_System(system), m_Kind(kind)
{
    // With no description, as for a group's fader, the zeroed copy leaves the callbacks null and
    // numparameters at 0. The later checks rely on that to refuse parameters and skip the
    // callbacks.
    std::memset(&m_Description, 0, sizeof(m_Description));
    if (description != nullptr)
        m_Description = *description;
    // The unit keeps the user data its description carried when it was made.
    m_UserData = m_Description.userdata;
    // The name comes from the caller and may fill its array, while getInfo reads it as a
    // terminated string.
    m_Description.name[sizeof(m_Description.name) - 1] = '\0';
    // Gives the callbacks, which receive only m_State, a way back to this unit.
    m_State.instance = reinterpret_cast<FMOD_DSP*>(this);
    m_State.plugindata = nullptr;
    m_State.speakermask = 0xFFFF;
}

DSP::~DSP()
{
    for (DSPConnection* link : m_ExtraConnections)
        KitDelete(link, FMOD_MEMORY_NORMAL);
}

// Only custom units can be released by the caller; a fader is deleted by its group. The unit
// leaves its chain, all links and the system's lists under the lock, so that the mixer, which runs
// Process under the same lock, can no longer reach it.
FMOD_RESULT DSP::release()
{
    FMOD_KIT_ENTER("DSP::release");
    if (m_Kind != Kind::kCustom)
        return FMOD_ERR_INVALID_HANDLE;
    {
        std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
        remove();
        // Drops the links this unit receives and also those in other units that name it as input,
        // which would otherwise point to freed memory.
        disconnectAll(true, true);
        m_System->StopChannelsPlayingUnit(this);
        m_System->ForgetUnit(this);
    }
    // The callback runs after the locked block has ended, and before the delete because it is
    // handed m_State, which lives inside the unit.
    if (m_Description.release != nullptr)
        m_Description.release(&m_State);
    KitDelete(this, FMOD_MEMORY_DSP_BUFFER);
    return FMOD_OK;
}

// Adds the inputs implied by the graph to those made with addInput: the master for the output
// unit, one per child group for a fader, and the next unit in the chain for a custom unit. A fader
// with two child groups and one added link reports 3. Channels that play into a fader are not
// counted.
FMOD_RESULT DSP::getNumInputs(int* count)
{
    FMOD_KIT_ENTER("DSP::getNumInputs");
    if (count == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    int inputs = static_cast<int>(m_ExtraInputs.size());
    if (m_Kind == Kind::kOutput)
        inputs += m_System->m_Master != nullptr ? 1 : 0;
    else if (m_Kind == Kind::kGroupFader)
        inputs += static_cast<int>(m_FaderOf->m_Children.size());
    else if (m_Group != nullptr)
        inputs += 1;
    *count = inputs;
    return FMOD_OK;
}

FMOD_RESULT DSP::getInput(int index, DSP** input, DSPConnection** connection)
{
    FMOD_KIT_ENTER("DSP::getInput", index);
    if (input == nullptr || index < 0)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    *input = nullptr;
    // Implied inputs come first and added ones after them, which fixes the meaning of index. A
    // child group or the master is represented by the head of its chain, the last unit its signal
    // passes.
    std::vector<DSP*> inputs;
    if (m_Kind == Kind::kOutput && m_System->m_Master != nullptr)
        inputs.push_back(m_System->m_Master->m_Chain.front());
    else if (m_Kind == Kind::kGroupFader)
        for (ChannelGroup* child : m_FaderOf->m_Children)
            inputs.push_back(child->m_Chain.front());
    else if (m_Group != nullptr)
    {
        // The chain is stored head first, so the unit that feeds this one is the next element,
        // towards the fader.
        auto at = std::find(m_Group->m_Chain.begin(), m_Group->m_Chain.end(), this);
        if (at != m_Group->m_Chain.end() && at + 1 != m_Group->m_Chain.end())
            inputs.push_back(*(at + 1));
    }
    size_t chainInputs = inputs.size();
    inputs.insert(inputs.end(), m_ExtraInputs.begin(), m_ExtraInputs.end());
    if (index >= static_cast<int>(inputs.size()))
        return FMOD_ERR_INVALID_PARAM;
    *input = inputs[size_t(index)];
    // An added input has its own link object, while an implied one uses the output link of the
    // unit that feeds it. With two implied inputs and one added, index 2 maps to
    // m_ExtraConnections[0].
    if (size_t(index) >= chainInputs)
        SetConnection(connection, m_ExtraConnections[size_t(index) - chainInputs]);
    else
        SetConnection(connection, &(*input)->m_OutputConnection);
    return FMOD_OK;
}

FMOD_RESULT DSP::getOutput(int index, DSP** output, DSPConnection** connection)
{
    FMOD_KIT_ENTER("DSP::getOutput", index);
    if (output == nullptr || index < 0)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    *output = nullptr;
    DSP* target = OutputUnit();
    // A unit has at most one output, so only index 0 can succeed.
    if (target == nullptr || index != 0)
        return FMOD_ERR_INVALID_PARAM;
    *output = target;
    SetConnection(connection, &m_OutputConnection);
    return FMOD_OK;
}

// In a chain [B, A, fader], the fader feeds A and A feeds B. B is the head and has no element
// before it, so its target comes from the group tree instead.
DSP* DSP::OutputUnit() const
{
    ChannelGroup* group = m_Kind == Kind::kGroupFader ? m_FaderOf : m_Group;
    if (group == nullptr || m_OutputsCut)
        return nullptr;
    auto at = std::find(group->m_Chain.begin(), group->m_Chain.end(), this);
    if (at != group->m_Chain.begin() && at != group->m_Chain.end())
        return *(at - 1);
    if (group->m_Parent != nullptr)
        return group->m_Parent->m_Fader;
    if (group == m_System->m_Master)
        return m_System->m_OutputUnit;
    return nullptr;
}

float DSP::DirectInputMix(const DSP* input) const
{
    float mix = 0.0f;
    for (size_t i = 0; i < m_ExtraInputs.size(); ++i)
        if (m_ExtraInputs[i] == input)
            mix += m_ExtraConnections[i]->m_Mix;
    return mix;
}

FMOD_RESULT DSP::getNumOutputs(int* count)
{
    FMOD_KIT_ENTER("DSP::getNumOutputs");
    if (count == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    // Asks getOutput so that the count and the lookup follow the same rules; the result is 0 or 1.
    DSP* output = nullptr;
    *count = getOutput(0, &output, nullptr) == FMOD_OK ? 1 : 0;
    return FMOD_OK;
}

FMOD_RESULT DSP::addInput(DSP* input, DSPConnection** connection)
{
    FMOD_KIT_ENTER("DSP::addInput", input);
    if (input == nullptr || input == this)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    // The link is allocated before either vector grows, so a failed allocation leaves the two in
    // step. It starts at a mix of 1.0 and stays owned by this unit, so the pointer handed out is
    // valid only until the link is dropped.
    DSPConnection* link = KitNew<DSPConnection>(FMOD_MEMORY_NORMAL);
    if (link == nullptr)
        return FMOD_ERR_MEMORY;
    m_ExtraInputs.push_back(input);
    m_ExtraConnections.push_back(link);
    SetConnection(connection, link);
    return FMOD_OK;
}

// Cutting the outputs leaves the unit in its chain: the flag makes OutputUnit return null until
// addDSP puts the unit in a chain again.
FMOD_RESULT DSP::disconnectAll(bool inputs, bool outputs)
{
    FMOD_KIT_ENTER("DSP::disconnectAll", inputs, outputs);
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    if (inputs)
        while (!m_ExtraInputs.empty())
            DropExtraInput(*this, m_ExtraInputs.size() - 1);
    if (outputs)
    {
        m_OutputsCut = true;
        ForgetAsInput();
    }
    return FMOD_OK;
}

// The neighbours close up by themselves because links along the chain are derived from position:
// taking A out of [B, A, fader] makes the fader B's input. A unit in no chain is left as it is,
// and the call still succeeds.
FMOD_RESULT DSP::remove()
{
    FMOD_KIT_ENTER("DSP::remove");
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    if (m_Group != nullptr)
    {
        auto& chain = m_Group->m_Chain;
        chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
        m_Group = nullptr;
    }
    return FMOD_OK;
}

FMOD_RESULT DSP::getInfo(char* name, unsigned int* version, int* channels, int* configwidth, int* configheight)
{
    FMOD_KIT_ENTER("DSP::getInfo");
    if (name != nullptr)
    {
        const char* text = m_Kind == Kind::kGroupFader ? "ChannelGroup" : m_Kind == Kind::kOutput ? "Output" : m_Description.name;
        // The name buffer must hold 32 bytes, as strncpy pads a shorter name with zeros up to that
        // size.
        std::strncpy(name, text, 32);
        name[31] = '\0';
    }
    if (version != nullptr)
        *version = m_Description.version;
    if (channels != nullptr)
        *channels = m_Description.channels;
    if (configwidth != nullptr)
        *configwidth = m_Description.configwidth;
    if (configheight != nullptr)
        *configheight = m_Description.configheight;
    return FMOD_OK;
}

FMOD_RESULT DSP::setBypass(bool bypass)
{
    FMOD_KIT_ENTER("DSP::setBypass", bypass);
    std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
    m_Bypass = bypass;
    return FMOD_OK;
}

FMOD_RESULT DSP::getBypass(bool* bypass)
{
    FMOD_KIT_ENTER("DSP::getBypass");
    return GiveRequired(bypass, m_Bypass);
}

FMOD_RESULT DSP::setActive(bool active)
{
    FMOD_KIT_ENTER("DSP::setActive", active);
    m_Active = active;
    return FMOD_OK;
}

FMOD_RESULT DSP::getActive(bool* active)
{
    FMOD_KIT_ENTER("DSP::getActive");
    return GiveRequired(active, m_Active);
}

FMOD_RESULT DSP::setUserData(void* userdata)
{
    FMOD_KIT_ENTER("DSP::setUserData", userdata);
    m_UserData = userdata;
    return FMOD_OK;
}

FMOD_RESULT DSP::getUserData(void** userdata)
{
    FMOD_KIT_ENTER("DSP::getUserData");
    return GiveRequired(userdata, m_UserData);
}

FMOD_RESULT DSP::setParameter(int index, float value)
{
    FMOD_KIT_ENTER("DSP::setParameter", index, value);
    // A unit made without a description has numparameters at 0, so any index is refused before the
    // callback is looked at.
    if (index < 0 || index >= m_Description.numparameters || m_Description.setparameter == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    return m_Description.setparameter(&m_State, index, value);
}

FMOD_RESULT DSP::getParameter(int index, float* value, char* valuestr, int)
{
    FMOD_KIT_ENTER("DSP::getParameter", index);
    if (index < 0 || index >= m_Description.numparameters || m_Description.getparameter == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    return m_Description.getparameter(&m_State, index, value, valuestr);
}

FMOD_RESULT DSP::getNumParameters(int* count)
{
    FMOD_KIT_ENTER("DSP::getNumParameters");
    return GiveRequired(count, m_Description.numparameters);
}

FMOD_RESULT DSP::getSystemObject(System** system)
{
    return GiveRequired(system, m_System);
}

// Searches the listed units, the faders of the listed groups and the master's fader. The system
// lock must be held, as it is in disconnectAll.
void DSP::ForgetAsInput()
{
    auto forget = [this](DSP& unit) {
        // Goes backwards because a drop shifts the later entries down; a forward walk would skip
        // the one after it. The i-- > 0 form ends at zero without the unsigned index wrapping
        // inside the loop.
        for (size_t i = unit.m_ExtraInputs.size(); i-- > 0;)
            if (unit.m_ExtraInputs[i] == this)
                DropExtraInput(unit, i);
    };
    for (DSP* unit : m_System->m_Units)
        forget(*unit);
    for (ChannelGroup* group : m_System->m_Groups)
        if (group->m_Fader != nullptr)
            forget(*group->m_Fader);
    if (m_System->m_Master != nullptr && m_System->m_Master->m_Fader != nullptr)
        forget(*m_System->m_Master->m_Fader);
}

// block and scratch are references to the caller's pointers, and the result is always found
// through block. When the unit is bypassed, inactive or has no read callback, or when read fails,
// block is left as it was and the signal passes unchanged.
void DSP::Process(float*& block, float*& scratch, unsigned int length, int channels, const DSP* chainInput)
{
    if (m_Kind != Kind::kCustom || m_Bypass || !m_Active || m_Description.read == nullptr)
        return;
    // A unit that asks for other than the input's channel count still gets the mixer's
    // layout: the mixer has one channel count throughout.
    int outputChannels = channels;
    size_t floats = size_t(length) * size_t(channels);
    // Output that the callback does not write is therefore silence, not leftovers from an earlier
    // unit.
    std::memset(scratch, 0, floats * sizeof(float));
    if (m_Description.read(&m_State, block, scratch, length, channels, outputChannels) != FMOD_OK)
        return;
    float wet = m_OutputConnection.m_Mix;
    DSP* output = OutputUnit();
    // The dry level comes from a link that runs around this unit, from the unit before it straight
    // to the unit after it. Without both neighbours there is no such path and dry is 0.
    float dry = output != nullptr && chainInput != nullptr ? output->DirectInputMix(chainInput) : 0.0f;
    // The loop is skipped at wet 1 and dry 0, where it would change nothing. With wet 0.7 and dry
    // 0.3, an input sample of 0.5 and a unit output of 1.0 give 0.7 + 0.15 = 0.85.
    if (wet != 1.0f || dry != 0.0f)
        for (size_t i = 0; i < floats; ++i)
            scratch[i] = scratch[i] * wet + block[i] * dry;
    // Exchanges the pointers instead of copying, so block now holds the result and the old input
    // becomes the next scratch space.
    std::swap(block, scratch);
}
}  // namespace FMOD
