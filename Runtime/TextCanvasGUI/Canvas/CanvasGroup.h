#pragma once

#include "Runtime/ObjectModel/Behaviour.h"

class Transform;

namespace UI
{
// Fades a UI subtree, or makes it non-interactive or transparent to raycasts, from one place.
// The native side keeps the values and tells the subtree when inherited alpha may have changed.
class CanvasGroup : public Behaviour
{
    ORVEX_DECLARE_OBJECT_CLASS(CanvasGroup, Behaviour, 225)
public:
    CanvasGroup(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    static void InitializeClass();

    float GetAlpha() const { return m_Alpha; }
    bool GetInteractable() const { return m_Interactable; }
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetAlpha(float alpha);
    void SetIgnoreParentGroups(bool ignore) { m_IgnoreParentGroups = ignore; }
    void SetBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    void NotifyChanged();

    // The product of the enabled groups' alphas from `from` up to, not including, `stop`; the
    // first group that ignores its parents ends the walk without `alphaBelow`.
    static float GetAlphaProduct(Transform* from, const Transform* stop, float alphaBelow);

private:
    float m_Alpha;
    bool m_Interactable;
    bool m_BlocksRaycasts;
    bool m_IgnoreParentGroups;
};
}  // namespace UI
