#pragma once

#include <cstring>
#include <new>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// The device's state objects of one kind: equal descriptions (compared byte for byte; the
// descriptions have no padding) give the same object, which lives until the set goes.
template <typename State, typename Description>
class StateSetMetal
{
public:
    StateSetMetal() = default;
    StateSetMetal(const StateSetMetal&) = delete;
    StateSetMetal& operator=(const StateSetMetal&) = delete;
    ~StateSetMetal()
    {
        for (State* state : m_States)
        {
            state->~State();
            ORVEX_FREE(kMemGfxDevice, state);
        }
    }

    const State* Find(const Description& description)
    {
        for (State* state : m_States)
            if (std::memcmp(&state->description, &description, sizeof(Description)) == 0)
                return state;
        void* memory = ORVEX_MALLOC(kMemGfxDevice, sizeof(State));
        if (memory == nullptr)
            return nullptr;
        State* state = new (memory) State();
        state->description = description;
        m_States.push_back(state);
        return state;
    }

private:
    dynamic_array<State*> m_States{kMemGfxDevice};
};
