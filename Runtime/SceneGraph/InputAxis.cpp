/*
 * Turns raw keys, mouse motion or a joystick reading into one axis value per frame, and reads and
 * writes the axis settings. Update picks one of three routines by type, and each leaves the
 * unprocessed reading in m_RawValue and the processed one in m_Value. Keys build on the value of
 * the previous frame, so m_Value is state as well as result; the mouse and joystick routines
 * compute it afresh.
 */
#include "Runtime/SceneGraph/InputAxis.h"

#include <algorithm>

#include "Runtime/CoreServices/Utilities/HashString32.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/InputKeyNames.h"
#include "Runtime/SceneGraph/InputManager.h"

namespace
{
constexpr uint32_t kInputAxisFieldMetaFlags = 0x800;

// Keys are stored by name, so stored settings survive any renumbering of the codes.
template <class TransferFunction>
void TransferKeyByName(TransferFunction& transfer, int32_t& code, const char* name)
{
    std::string keyName;
    if (!transfer.IsReading())
        keyName = KeyCodeToName(code);
    transfer.Transfer(keyName, name, kInputAxisFieldMetaFlags);
    if (transfer.IsReading())
        code = KeyNameToCode(keyName);
}
}

template <class TransferFunction>
void InputAxis::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(3);
    transfer.Transfer(m_Name, "m_Name");
    // The hash is not stored, so it is rebuilt as soon as the name is read; lookups by name depend
    // on it.
    if (transfer.IsReading())
        UpdateNameHash();
    transfer.Transfer(m_DescriptiveName, "descriptiveName");
    transfer.Transfer(m_DescriptiveNegativeName, "descriptiveNegativeName");
    TransferKeyByName(transfer, m_NegativeButton, "negativeButton");
    TransferKeyByName(transfer, m_PositiveButton, "positiveButton");
    TransferKeyByName(transfer, m_AltNegativeButton, "altNegativeButton");
    TransferKeyByName(transfer, m_AltPositiveButton, "altPositiveButton");
    transfer.Transfer(m_Gravity, "gravity");
    transfer.Transfer(m_Dead, "dead");
    transfer.Transfer(m_Sensitivity, "sensitivity", kInputAxisFieldMetaFlags);
    transfer.Transfer(m_Snap, "snap");
    transfer.Transfer(m_Invert, "invert");
    transfer.Align();
    transfer.Transfer(m_Type, "type", kInputAxisFieldMetaFlags);
    transfer.Transfer(m_Axis, "axis");
    transfer.Transfer(m_JoyNum, "joyNum");
}

// The template body lives in this source file, so each transfer type used elsewhere needs its own
// instantiation here or linking fails.
template void InputAxis::Transfer(StreamWriteTransfer& transfer);
template void InputAxis::Transfer(StreamReadTransfer& transfer);
template void InputAxis::Transfer(RemapTransfer& transfer);
template void InputAxis::Transfer(TypeTreeTransfer& transfer);
template void InputAxis::Transfer(SwappedStreamReadTransfer& transfer);
template void InputAxis::Transfer(CheckedReadTransfer& transfer);

void InputAxis::SetName(const std::string& name)
{
    m_Name = name;
    UpdateNameHash();
}

void InputAxis::UpdateNameHash()
{
    m_NameHash = HashString32(m_Name.c_str());
}

// m_Value is kept inverted between frames for readers, so it is flipped back before the smoothing
// and flipped again afterwards. m_RawValue needs only the second flip because each of the three
// routines overwrites it.
void InputAxis::Update(const InputManager& input, float deltaTime)
{
    // The smoothing works in uninverted space.
    if (m_Invert)
        m_Value = -m_Value;
    if (m_Type == kKeyOrButton)
        UpdateKeys(input, deltaTime);
    else if (m_Type == kMouseMovement)
        UpdateMouse(input);
    else if (m_Type == kJoystickAxis)
        UpdateJoystick(input);
    if (m_Invert)
    {
        m_Value = -m_Value;
        m_RawValue = -m_RawValue;
    }
}

void InputAxis::UpdateKeys(const InputManager& input, float deltaTime)
{
    bool positive = input.IsKeyPressedThisFrame(m_PositiveButton) || input.IsKeyPressedThisFrame(m_AltPositiveButton);
    bool negative = input.IsKeyPressedThisFrame(m_NegativeButton) || input.IsKeyPressedThisFrame(m_AltNegativeButton);
    m_RawValue = 0.0f;
    // Opposite keys cancel: the raw value is 0, while the smoothed value stays where it was,
    // without gravity.
    if (positive && negative)
        return;
    if (positive)
    {
        if (m_Snap && m_Value < 0.0f)
        {
            m_Value = 0.0f;
        }
        else
        {
            // With sensitivity 3 and a frame of 0.02 s the value climbs 0.06 a frame, reaching 1
            // in 17 frames. While it is still negative, gravity is added as well, so reversing is
            // quicker than starting from rest.
            m_Value += deltaTime * m_Sensitivity;
            if (m_Value < 0.0f)
                m_Value += deltaTime * m_Gravity;
        }
        m_Value = std::min(m_Value, 1.0f);
        m_RawValue = 1.0f;
    }
    else if (negative)
    {
        if (m_Snap && m_Value > 0.0f)
        {
            m_Value = 0.0f;
        }
        else
        {
            m_Value -= deltaTime * m_Sensitivity;
            if (m_Value > 0.0f)
                m_Value -= deltaTime * m_Gravity;
        }
        m_Value = std::max(m_Value, -1.0f);
        m_RawValue = -1.0f;
    }
    else if (m_Gravity != 0.0f)
    {
        // Without keys the value drifts back to 0. The clamp stops it there instead of letting a
        // large step overshoot to the other sign. Zero gravity skips this branch and holds the
        // value.
        float pull = deltaTime * m_Gravity;
        if (m_Value > 0.0f)
            m_Value = std::max(m_Value - pull, 0.0f);
        else if (m_Value < 0.0f)
            m_Value = std::min(m_Value + pull, 0.0f);
    }
}

// Axes 0 and 1 are mouse x and y, 3 is horizontal scroll, and any other number, 2 included, is
// vertical scroll. Motion is not scaled by time and not clamped, so the value can go beyond 1.
void InputAxis::UpdateMouse(const InputManager& input)
{
    float motion;
    if (m_Axis == 0)
        motion = input.GetMouseDelta().x;
    else if (m_Axis == 1)
        motion = input.GetMouseDelta().y;
    else if (m_Axis == 3)
        motion = input.GetScrollDelta().x;
    else
        motion = input.GetScrollDelta().y;
    m_RawValue = motion;
    m_Value = motion * m_Sensitivity;
}

void InputAxis::UpdateJoystick(const InputManager& input)
{
    float raw = input.GetJoystickAxis(m_JoyNum, m_Axis);
    m_RawValue = raw;
    // The dead zone applies after sensitivity, and the range beyond it is stretched back to 0 to
    // 1. With a dead zone of 0.19, 0.595 becomes 0.405 / 0.81 = 0.5. Without the stretch the value
    // would jump from 0 to 0.19 at the edge.
    float value = raw * m_Sensitivity;
    if (value > 1.0f)
        value = 1.0f;
    else if (value < -1.0f)
        value = -1.0f;
    else if (value > -m_Dead && value < m_Dead)
        value = 0.0f;
    else if (value > 0.0f)
        value = (value - m_Dead) / (1.0f - m_Dead);
    else
        value = -((-value - m_Dead) / (1.0f - m_Dead));
    m_Value = value;
}
