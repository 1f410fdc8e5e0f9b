/*
 * Extends the base event with a vector and a direction that are stored separately: setting one
 * doesn't update the other, so whoever fills the event has to set both.
 */
#pragma once

// The data of a navigation move: the raw move vector and the direction it maps to.

#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/UIEventsControls/EventData/BaseEventData.h"
#include "Managed/UIEventsControls/EventData/MoveDirection.h"

namespace OrvexEngine::EventSystems
{
struct AxisEventData : BaseEventData
{
    Vector2 m_MoveVector;
    MoveDirection m_MoveDir;

    XELCOR_MANAGED_CLASS();

    static AxisEventData* New(EventSystem* eventSystem);
    void _ctor(EventSystem* eventSystem)
    {
        BaseEventData::_ctor(eventSystem);
        m_MoveVector = Vector2{0.0f, 0.0f};
        // Has to be set explicitly: None is 4, and a zeroed field would read as Left.
        m_MoveDir = MoveDirection::None;
    }

    Vector2 get_moveVector() { return m_MoveVector; }
    void set_moveVector(Vector2 value) { m_MoveVector = value; }
    MoveDirection get_moveDir() { return m_MoveDir; }
    void set_moveDir(MoveDirection value) { m_MoveDir = value; }
};
}
