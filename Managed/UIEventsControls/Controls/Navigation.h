#pragma once

// How a control hands the selection on when moved from: not at all, by an automatic search along
// one or both axes, or to four neighbours named explicitly.

#include <cstdint>

#include "Platform/Xelcor/TypeTraits.h"

namespace OrvexEngine::UI
{
struct Selectable;

struct Navigation
{
    // Bit-coded: Automatic holds both direction bits.
    enum class Mode : int32_t
    {
        None = 0,
        Horizontal = 1,
        Vertical = 2,
        Automatic = 3,
        Explicit = 4,
    };

    Mode m_Mode;
    Selectable* m_SelectOnUp;
    Selectable* m_SelectOnDown;
    Selectable* m_SelectOnLeft;
    Selectable* m_SelectOnRight;

    XELCOR_MANAGED_CLASS();

    Mode get_mode() { return m_Mode; }
    void set_mode(Mode value) { m_Mode = value; }
    Selectable* get_selectOnUp() { return m_SelectOnUp; }
    void set_selectOnUp(Selectable* value) { m_SelectOnUp = value; }
    Selectable* get_selectOnDown() { return m_SelectOnDown; }
    void set_selectOnDown(Selectable* value) { m_SelectOnDown = value; }
    Selectable* get_selectOnLeft() { return m_SelectOnLeft; }
    void set_selectOnLeft(Selectable* value) { m_SelectOnLeft = value; }
    Selectable* get_selectOnRight() { return m_SelectOnRight; }
    void set_selectOnRight(Selectable* value) { m_SelectOnRight = value; }

    bool HasModeBit(Mode bit) const { return (int32_t(m_Mode) & int32_t(bit)) != 0; }

    static Navigation get_defaultNavigation() { return Navigation{Mode::Automatic, nullptr, nullptr, nullptr, nullptr}; }

    // Neighbours compare under engine-object equality, so a destroyed one equals null.
    bool Equals(Navigation other) const;
    friend bool operator==(const Navigation& a, const Navigation& b) { return a.Equals(b); }
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::UI::Navigation::Mode);
