#pragma once

#include <cstdint>
#include <string>

class InputManager;

// One named virtual axis: keys, mouse motion or a joystick axis turned into a value from -1
// to 1. Several axes may share a name; lookups take the one of largest magnitude.
class InputAxis
{
public:
    enum Type : int32_t
    {
        kKeyOrButton = 0,
        kMouseMovement = 1,
        kJoystickAxis = 2,
    };

    InputAxis() = default;
    explicit InputAxis(const std::string& name) { SetName(name); }
    virtual ~InputAxis() = default;
    InputAxis(const InputAxis&) = default;
    InputAxis& operator=(const InputAxis&) = default;

    static const char* GetTypeString() { return "InputAxis"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // One frame of smoothing (keys) or sampling (mouse, joystick), `deltaTime` seconds long.
    virtual void Update(const InputManager& input, float deltaTime);

    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name);
    uint32_t GetNameHash() const { return m_NameHash; }
    void UpdateNameHash();

    std::string m_Name;
    uint32_t m_NameHash = 0;
    std::string m_DescriptiveName;
    std::string m_DescriptiveNegativeName;
    int32_t m_PositiveButton = 0;
    int32_t m_NegativeButton = 0;
    int32_t m_AltPositiveButton = 0;
    int32_t m_AltNegativeButton = 0;
    int32_t m_JoyNum = 0;
    int32_t m_Type = kKeyOrButton;
    float m_Value = 0.0f;
    float m_RawValue = 0.0f;
    int32_t m_Axis = 0;
    float m_Gravity = 0.0f;
    float m_Dead = 0.001f;
    float m_Sensitivity = 0.1f;
    bool m_Snap = false;
    bool m_Invert = false;

private:
    void UpdateKeys(const InputManager& input, float deltaTime);
    void UpdateMouse(const InputManager& input);
    void UpdateJoystick(const InputManager& input);
};
