/*
 * Holds the input state of the current frame and answers axis and button queries by name.
 * SetKeyState and SetJoystickAxis record what arrives, Update turns it into axis values, and the
 * queries read the result. NextFrame then drops whatever belongs to a single frame, so it has to
 * run after that frame's queries and before new events are recorded. Axes are found by name hash
 * and name, and several may share a name, which is how keys and a joystick can drive the same
 * control.
 */
#include "Runtime/SceneGraph/InputManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CoreServices/Utilities/HashString32.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/TimeManager.h"

namespace
{
constexpr uint32_t kInputAxesMetaFlags = 0x800;
// Rounds up to whole words: 570 codes need 18 words, which hold 576 bits.
constexpr size_t kKeyBitWords = (kKeyCodeCount + 31) / 32;

struct DefaultAxisKeys
{
    const char* positive;
    const char* negative;
    const char* altPositive;
    const char* altNegative;
};

InputAxis MakeKeyAxis(const char* name, const DefaultAxisKeys& keys)
{
    InputAxis axis(name);
    // Names are resolved through the key name map, so InitializeClass must have run before an axis
    // is built; otherwise all its keys become 0.
    axis.m_PositiveButton = KeyNameToCode(keys.positive);
    axis.m_NegativeButton = KeyNameToCode(keys.negative);
    axis.m_AltPositiveButton = KeyNameToCode(keys.altPositive);
    axis.m_AltNegativeButton = KeyNameToCode(keys.altNegative);
    axis.m_Gravity = 3.0f;
    axis.m_Sensitivity = 3.0f;
    axis.m_Dead = 0.001f;
    axis.m_Snap = true;
    return axis;
}

InputAxis MakeButtonAxis(const char* name, const char* positive, const char* altPositive = "")
{
    InputAxis axis(name);
    axis.m_PositiveButton = KeyNameToCode(positive);
    axis.m_AltPositiveButton = KeyNameToCode(altPositive);
    // At 0.02 s a frame a rate of 1000 gives a step of 20, clamped to 1, so a button is fully on
    // or off within one frame instead of ramping.
    axis.m_Gravity = 1000.0f;
    axis.m_Sensitivity = 1000.0f;
    axis.m_Dead = 0.001f;
    return axis;
}

InputAxis MakeMouseAxis(const char* name, int32_t mouseAxis)
{
    InputAxis axis(name);
    axis.m_Type = InputAxis::kMouseMovement;
    // The number selects the source in InputAxis::UpdateMouse: 0 and 1 for motion, 2 for vertical
    // scroll.
    axis.m_Axis = mouseAxis;
    axis.m_Gravity = 0.0f;
    axis.m_Dead = 0.0f;
    axis.m_Sensitivity = 0.1f;
    return axis;
}

InputAxis MakeJoystickAxis(const char* name, int32_t joystickAxis, bool invert)
{
    InputAxis axis(name);
    axis.m_Type = InputAxis::kJoystickAxis;
    axis.m_Axis = joystickAxis;
    axis.m_Gravity = 0.0f;
    axis.m_Dead = 0.19f;
    axis.m_Sensitivity = 1.0f;
    axis.m_Invert = invert;
    return axis;
}
}

InputManager::InputManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_HeldKeys(kKeyBitWords), m_KeysDown(kKeyBitWords), m_KeysUp(kKeyBitWords)
{
    AddDefaultAxes();
}

template <class TransferFunction>
void InputManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Axes, "m_Axes", kInputAxesMetaFlags);
    // Data of version 1 gets the Submit and Cancel axes added. This has to follow the transfer of
    // m_Axes, so that they join the axes just read.
    if (transfer.IsReading() && transfer.IsVersionSmallerOrEqual(1))
        AddSubmitAndCancelAxes();
    if (transfer.IsRemapPPtrTransfer())
    {
        // Lookups compare hashes before names, so an axis with a stale hash would not be found.
        for (InputAxis& axis : m_Axes)
            axis.UpdateNameHash();
    }
}

ORVEX_IMPLEMENT_OBJECT_CLASS(InputManager)

void InputManager::InitializeClass()
{
    // Must come before the first manager is constructed, since the constructor's default axes look
    // up their keys by name.
    BuildKeyNameMap();
}

void InputManager::CleanupClass()
{
    ReleaseKeyNameMap();
}

void InputManager::CheckConsistency()
{
    Super::CheckConsistency();
    // Drops live input too, so axis values, held keys and joystick readings start from zero.
    ResetInput();
}

void InputManager::Reset()
{
    Super::Reset();
    AddDefaultAxes();
}

void InputManager::AddDefaultAxes()
{
    // Clearing first lets both the constructor and Reset call this and end with the same list.
    // Repeated names are intended: "Horizontal" exists once for keys and once for the joystick,
    // and a query takes whichever is pushed further.
    m_Axes.clear();
    m_CompositionString.clear();
    m_Axes.push_back(MakeKeyAxis("Horizontal", {"right", "left", "d", "a"}));
    m_Axes.push_back(MakeKeyAxis("Vertical", {"up", "down", "w", "s"}));
    m_Axes.push_back(MakeButtonAxis("Fire1", "left ctrl", "mouse 0"));
    m_Axes.push_back(MakeButtonAxis("Fire2", "left alt", "mouse 1"));
    m_Axes.push_back(MakeButtonAxis("Fire3", "left shift", "mouse 2"));
    m_Axes.push_back(MakeButtonAxis("Jump", "space"));
    m_Axes.push_back(MakeMouseAxis("Mouse X", 0));
    m_Axes.push_back(MakeMouseAxis("Mouse Y", 1));
    m_Axes.push_back(MakeMouseAxis("Mouse ScrollWheel", 2));
    m_Axes.push_back(MakeJoystickAxis("Horizontal", 0, false));
    m_Axes.push_back(MakeJoystickAxis("Vertical", 1, true));
    m_Axes.push_back(MakeButtonAxis("Fire1", "joystick button 0"));
    m_Axes.push_back(MakeButtonAxis("Fire2", "joystick button 1"));
    m_Axes.push_back(MakeButtonAxis("Fire3", "joystick button 2"));
    m_Axes.push_back(MakeButtonAxis("Jump", "joystick button 3"));
    AddSubmitAndCancelAxes();
}

void InputManager::AddSubmitAndCancelAxes()
{
    m_Axes.push_back(MakeButtonAxis("Submit", "return", "joystick button 0"));
    m_Axes.push_back(MakeButtonAxis("Submit", "enter", "space"));
    m_Axes.push_back(MakeButtonAxis("Cancel", "escape", "joystick button 1"));
}

bool InputManager::TestKey(const KeyBits& bits, int32_t key)
{
    if (key < 0 || key >= kKeyCodeCount)
        return false;
    // The word is key / 32 and the bit key % 32: mouse button 0, code 323, is bit 3 of word 10.
    return (bits[size_t(key) / 32] >> (key % 32)) & 1u;
}

// Does no range check of its own; SetKeyState rejects bad codes before calling it.
void InputManager::SetKey(KeyBits& bits, int32_t key, bool value)
{
    uint32_t mask = 1u << (key % 32);
    if (value)
        bits[size_t(key) / 32] |= mask;
    else
        bits[size_t(key) / 32] &= ~mask;
}

// Records down and up only when the held state changes, so repeated down events for a held key do
// not count as new presses. A key pressed and released within one frame has both bits set although
// it is no longer held.
void InputManager::SetKeyState(int32_t key, bool down)
{
    // Codes come from the platform layer; anything outside the table names no key.
    if (key < 0 || key >= kKeyCodeCount)
        return;
    bool held = TestKey(m_HeldKeys, key);
    if (down && !held)
        SetKey(m_KeysDown, key, true);
    if (!down && held)
        SetKey(m_KeysUp, key, true);
    // Comes last because the tests above compare against the previous held state.
    SetKey(m_HeldKeys, key, down);
}

void InputManager::SetJoystickAxis(int row, int axis, float value)
{
    if (row < 0 || row >= kJoystickRowCount || axis < 0 || axis >= kJoystickAxisCount)
        return;
    m_JoystickAxes[row][axis] = value;
}

float InputManager::GetJoystickAxis(int row, int axis) const
{
    if (row < 0 || row >= kJoystickRowCount || axis < 0 || axis >= kJoystickAxisCount)
        return 0.0f;
    return m_JoystickAxes[row][axis];
}

// Row 0 stands for all joysticks together and takes, for each axis, the reading of largest
// magnitude with its sign: 0.3 and -0.8 give -0.8. Values set directly in row 0 are overwritten
// here.
void InputManager::MergeJoystickRows()
{
    for (int axis = 0; axis < kJoystickAxisCount; ++axis)
    {
        float merged = 0.0f;
        for (int row = 1; row < kJoystickRowCount; ++row)
        {
            float value = m_JoystickAxes[row][axis];
            if (std::fabs(value) > std::fabs(merged))
                merged = value;
        }
        m_JoystickAxes[0][axis] = merged;
    }
}

void InputManager::Update()
{
    // Has to precede the axis updates, since an axis with m_JoyNum 0 reads the merged row.
    MergeJoystickRows();
    TimeManager* time = GetTimeManagerPtr();
    // Without a time manager the step is 0: smoothed key values stop ramping, while mouse and
    // joystick axes, which ignore time, still update.
    float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    for (InputAxis& axis : m_Axes)
        axis.Update(*this, deltaTime);
}

void InputManager::NextFrame()
{
    // Presses, releases and motion last one frame. Held keys and joystick readings stay, because
    // they describe a state that holds until a new event changes it.
    std::fill(m_KeysDown.begin(), m_KeysDown.end(), 0u);
    std::fill(m_KeysUp.begin(), m_KeysUp.end(), 0u);
    m_MouseDelta = Vector2f();
    m_ScrollDelta = Vector2f();
}

void InputManager::ResetInput()
{
    for (InputAxis& axis : m_Axes)
    {
        axis.m_Value = 0.0f;
        axis.m_RawValue = 0.0f;
    }
    std::fill(m_HeldKeys.begin(), m_HeldKeys.end(), 0u);
    NextFrame();
    for (auto& row : m_JoystickAxes)
        std::fill(std::begin(row), std::end(row), 0.0f);
}

// Returns the strongest value among the axes of that name, sign included: 0.4 and -0.7 give -0.7.
// An unknown name gives 0, the same as an axis at rest.
float InputManager::LargestAxisValue(const std::string& name, bool raw) const
{
    uint32_t hash = HashString32(name.c_str());
    float largest = 0.0f;
    for (const InputAxis& axis : m_Axes)
    {
        // The hash rejects most axes cheaply; the name comparison then rules out a different name
        // with the same hash.
        if (axis.GetNameHash() != hash || axis.GetName() != name)
            continue;
        // Only key axes return their raw value. Mouse and joystick axes give the processed one
        // even when raw is asked for, so sensitivity and dead zone still apply.
        float value = raw && axis.m_Type == InputAxis::kKeyOrButton ? axis.m_RawValue : axis.m_Value;
        // A later axis wins only with a strictly larger magnitude.
        if (std::fabs(value) > std::fabs(largest))
            largest = value;
    }
    return largest;
}

float InputManager::GetAxis(const std::string& name) const
{
    return LargestAxisValue(name, false);
}

float InputManager::GetAxisRaw(const std::string& name) const
{
    return LargestAxisValue(name, true);
}

// Asks for the keys themselves, not the axis value, so smoothing cannot delay a press. The
// negative keys count as well, and mouse and joystick axes are skipped.
bool InputManager::GetButtonDown(const std::string& name) const
{
    uint32_t hash = HashString32(name.c_str());
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.m_Type != InputAxis::kKeyOrButton || axis.GetNameHash() != hash || axis.GetName() != name)
            continue;
        if (GetKeyDown(axis.m_PositiveButton) || GetKeyDown(axis.m_NegativeButton) ||
            GetKeyDown(axis.m_AltPositiveButton) || GetKeyDown(axis.m_AltNegativeButton))
            return true;
    }
    return false;
}

InputManager* GetInputManagerPtr()
{
    return static_cast<InputManager*>(GetManagerFromContext(kInputManager));
}

InputManager& GetInputManager()
{
    // Requires the manager to exist; callers that may run without one should use
    // GetInputManagerPtr and test the result.
    return *GetInputManagerPtr();
}
