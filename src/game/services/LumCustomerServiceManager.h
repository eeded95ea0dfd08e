#pragma once

#include "services/support/KRTCustomerServiceManager.h"

namespace Lumara {

/// Tells support where the player stands in the game, and badges the settings button while a reply waits.
class LumCustomerServiceManager : public KRTCustomerServiceManager, public KRTICustomerServiceEventHandler {
public:
    static Ref<LumCustomerServiceManager> gameInstance() { return instance().As<LumCustomerServiceManager>(); }

    using KRTCustomerServiceManager::UpdateMetaData;
    /// Call before opening a support screen.
    void UpdateMetaData();
    /// The map's help page, by the rule of `LumUIManager::ShowHelpPage`.
    void ShowSagaMapFAQPage();
    static void UpdateBadging(bool argShow);

    void OnCreate() override;
    void DoFirstUpdate() override;

    void HandleOnCustomerServiceResponseReceived(int argCount) override { UpdateBadging(argCount > 0); }
    /// The badge follows replies, not counts.
    void HandleOnUnreadMessageCountFetched(int) override {}
    void HandleCustomerServiceSessionBegan() override { RefreshBadge(); }
    void helpshiftSessionEnded() { RefreshBadge(); }

private:
    static std::vector<KRTMetaDataEntry> GetLumaraMetaData();
    static std::vector<KRTMetaDataEntry> GetFirebaseABTestMetaData();
    void RefreshBadge();
};

}  // namespace Lumara
