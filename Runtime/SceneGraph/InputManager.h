#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/SceneGraph/InputAxis.h"
#include "Runtime/SceneGraph/InputKeyNames.h"

// One frame of input state: held keys and this frame's presses and releases, mouse and
// joystick values, and the named virtual axes built on them. The platform layer writes raw
// state as events arrive; the player loop updates the axes once per frame and clears the
// per-frame state at the end of it.
class InputManager : public GlobalGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(InputManager, GlobalGameManager, 13)
public:
    static constexpr int kJoystickRowCount = 12;    // row 0 merges joysticks 1 to 11
    static constexpr int kJoystickAxisCount = 28;

    InputManager(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CheckConsistency() override;
    // Back to the default axes.
    void Reset() override;

    static void InitializeClass();
    static void CleanupClass();

    // Platform layer.
    void SetKeyState(int32_t key, bool down);
    void SetJoystickAxis(int row, int axis, float value);
    void SetMousePosition(const Vector2f& position) { m_MousePosition = position; }
    void SetMouseDelta(const Vector2f& delta) { m_MouseDelta = delta; }
    void SetScrollDelta(const Vector2f& delta) { m_ScrollDelta = delta; }

    // Player loop: axes once per frame while playing; per-frame state cleared at frame end.
    void Update();
    void NextFrame();
    void ResetInput();

    // Readers. Unknown axis names read 0 and false.
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    // Out-of-range codes answer false.
    bool GetKey(int32_t key) const { return TestKey(m_HeldKeys, key); }
    bool GetKeyDown(int32_t key) const { return TestKey(m_KeysDown, key); }
    bool GetKeyUp(int32_t key) const { return TestKey(m_KeysUp, key); }
    // Held, or pressed and already released within this frame.
    bool IsKeyPressedThisFrame(int32_t key) const { return GetKey(key) || GetKeyDown(key); }
    float GetJoystickAxis(int row, int axis) const;
    const Vector2f& GetMouseDelta() const { return m_MouseDelta; }
    const Vector2f& GetScrollDelta() const { return m_ScrollDelta; }
    const Vector2f& GetMousePosition() const { return m_MousePosition; }

    std::vector<InputAxis>& GetAxes() { return m_Axes; }
    const std::vector<InputAxis>& GetAxes() const { return m_Axes; }

    const std::string& GetCompositionString() const { return m_CompositionString; }
    void SetCompositionString(const std::string& text) { m_CompositionString = text; }
    const Vector2f& GetCompositionCursorPosition() const { return m_CompositionCursorPosition; }
    void SetCompositionCursorPosition(const Vector2f& position) { m_CompositionCursorPosition = position; }
    int32_t GetCompositionMode() const { return m_CompositionMode; }
    void SetCompositionMode(int32_t mode) { m_CompositionMode = mode; }
    bool GetQuitRequested() const { return m_QuitRequested; }
    void RequestQuit() { m_QuitRequested = true; }
    bool GetMouseEmulation() const { return m_MouseEmulation; }
    void SetMouseEmulation(bool emulation) { m_MouseEmulation = emulation; }

private:
    using KeyBits = std::vector<uint32_t>;
    static bool TestKey(const KeyBits& bits, int32_t key);
    static void SetKey(KeyBits& bits, int32_t key, bool value);

    void AddDefaultAxes();
    // Rows added by their own step so that settings stored before they existed gain them.
    void AddSubmitAndCancelAxes();
    void MergeJoystickRows();
    float LargestAxisValue(const std::string& name, bool raw) const;

    std::vector<InputAxis> m_Axes;
    KeyBits m_HeldKeys;
    KeyBits m_KeysDown;
    KeyBits m_KeysUp;
    Vector2f m_MouseDelta;
    Vector2f m_ScrollDelta;
    Vector2f m_MousePosition;
    float m_JoystickAxes[kJoystickRowCount][kJoystickAxisCount] = {};
    std::string m_CompositionString;
    Vector2f m_CompositionCursorPosition;
    int32_t m_CompositionMode = 0;
    bool m_QuitRequested = false;
    bool m_MouseEmulation = true;
};

InputManager* GetInputManagerPtr();
InputManager& GetInputManager();
