/*
 * Takes a code and its hash from a URL's parameters, and checks the hash by computing it again
 * from the code and a salt.
 */
#include "events/WBNRestoreLink.h"

#include "core/device/KRTUtilDevice.h"
#include "core/util/KRTUtilText.h"
#include "platform/base/Settings.h"

std::optional<WBNRestoreLink> WBNRestoreLink::FromUrl(const std::string& argUrl, const std::string& argCodeKey,
                                                      const std::string& argHashKey) {
    WBNRestoreLink link{KRTUtil::GetUrlParamByName(argCodeKey, argUrl).value_or(""),
                        KRTUtil::GetUrlParamByName(argHashKey, argUrl).value_or("")};
    if (link.code.empty() || link.hash.empty()) {
        return std::nullopt;
    }
    return link;
}

bool WBNRestoreLink::IsSignedWith(std::string_view argSaltSetting) const {
    // FromUrl does not make this check, so a caller must do so before acting on the code.
    return hash == KRTUtil::CalcMD5(code + platform::Settings::GetString(argSaltSetting));
}
