#pragma once

#include <cstdint>

constexpr uint32_t kMaxCallback = 64;

// Logs "Callback registration failed. Increase kMaxCallback.".
void ReportCallbackRegistrationFailed();

// A fixed list of at most kMaxCallback functions of one signature, called in registration
// order. Plain data: a static instance is zeroed before any static initialiser registers.
template <typename Signature>
struct CallbackArray
{
    using Function = Signature*;

    Function items[kMaxCallback];
    uint32_t count;

    // A full list refuses the function; the caller carries on without it.
    void Register(Function function)
    {
        if (count >= kMaxCallback)
        {
            ReportCallbackRegistrationFailed();
            return;
        }
        items[count] = function;
        ++count;
    }

    // Removes the first copy of the function, keeping the order of the others.
    void Unregister(Function function)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            if (items[i] != function)
                continue;
            for (uint32_t j = i + 1; j < count; ++j)
                items[j - 1] = items[j];
            --count;
            items[count] = nullptr;
            return;
        }
    }

    bool IsEmpty() const { return count == 0; }

    // The count is read again before every call, so an entry registered by a callback that
    // lands behind the current one runs in the same pass.
    template <typename... Args>
    void Invoke(Args&&... arguments) const
    {
        for (uint32_t i = 0; i < count; ++i)
            items[i](arguments...);
    }
};
