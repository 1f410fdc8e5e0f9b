#pragma once

#include <string>

#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"

class OrvexConnectSettings;

// The project's purchasing settings.
struct OrvexPurchasingSettings
{
    OrvexConnectSettings* owner = nullptr;
    bool m_Enabled = false;
    bool m_TestMode = false;

    static const char* GetTypeString() { return "OrvexPurchasingSettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Transfer(m_TestMode, "m_TestMode");
        transfer.Align();
    }
};

// The project's analytics settings; the two URLs are the test endpoints, settings of the build.
struct OrvexAnalyticsSettings
{
    OrvexConnectSettings* owner = nullptr;
    bool m_Enabled = false;
    bool m_InitializeOnStartup = true;
    bool m_TestMode = false;
    std::string m_TestEventUrl;
    std::string m_TestConfigUrl;

    static const char* GetTypeString() { return "OrvexAnalyticsSettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Transfer(m_InitializeOnStartup, "m_InitializeOnStartup");
        transfer.Transfer(m_TestMode, "m_TestMode");
        transfer.Align();
        transfer.Transfer(m_TestEventUrl, "m_TestEventUrl", kMetaFlagAlignBytes);
        transfer.Transfer(m_TestConfigUrl, "m_TestConfigUrl", kMetaFlagAlignBytes);
    }
};

// The service settings the build carries into the player, loaded with the global managers.
class OrvexConnectSettings : public GlobalGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(OrvexConnectSettings, GlobalGameManager, 310)
public:
    OrvexConnectSettings(MemoryLabel label, ObjectCreationMode mode);

    // The analytics flags go back to their defaults; the URLs and purchasing stay.
    void Reset() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_PurchasingSettings, "OrvexPurchasingSettings");
        transfer.Transfer(m_AnalyticsSettings, "OrvexAnalyticsSettings");
    }

    OrvexPurchasingSettings m_PurchasingSettings;
    OrvexAnalyticsSettings m_AnalyticsSettings;
};

OrvexConnectSettings* GetOrvexConnectSettingsPtr();
