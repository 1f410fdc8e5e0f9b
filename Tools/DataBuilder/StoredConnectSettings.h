/*
 * Describes the settings as two nested blocks of plain fields, each written by a Transfer template
 * that serves any transfer type. The order of the Transfer calls is the stored order, and the
 * names passed along become the field names of the layout, so changing either changes the format.
 */
#pragma once

// The stored form of the connect settings (class 310) with the defaults a new project has:
// purchasing and analytics off, analytics initialised on start-up, no test endpoints.

#include <string>

#include "Runtime/ObjectModel/Serialize/TransferBase.h"

struct StoredPurchasingSettings
{
    bool m_Enabled = false;
    bool m_TestMode = false;

    static const char* GetTypeString() { return "OrvexPurchasingSettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Transfer(m_TestMode, "m_TestMode");
        // Pads after the two flags, so that the next block starts aligned.
        transfer.Align();
    }
};

struct StoredAnalyticsSettings
{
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
        // Three flags come before this, and the padding keeps the strings that follow aligned.
        transfer.Align();
        transfer.Transfer(m_TestEventUrl, "m_TestEventUrl", kMetaFlagAlignBytes);
        transfer.Transfer(m_TestConfigUrl, "m_TestConfigUrl", kMetaFlagAlignBytes);
    }
};

struct StoredConnectSettings
{
    StoredPurchasingSettings purchasing;
    StoredAnalyticsSettings analytics;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Purchasing is stored ahead of analytics.
        transfer.Transfer(purchasing, "OrvexPurchasingSettings");
        transfer.Transfer(analytics, "OrvexAnalyticsSettings");
    }
};
