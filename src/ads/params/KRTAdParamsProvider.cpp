/*
 * Serves ad parameters from three interchangeable sources: the ad library, the light reader and a
 * dummy that hands back the defaults. Arrival is reported through OnAdParamsReady, which sets the
 * shared received flag and answers the callbacks that waited for it. A list arrives as JSON text
 * in a single parameter, so both real sources pass it through the same unwrapping function.
 */
#include "ads/params/KRTAdParamsProvider.h"

#include "ads/library/Pivora.h"
#include "core/logging/KRTLogger.h"
#include "platform/sdk/ads/AdParameters.h"

std::vector<std::string> KRTAdParamsProvider::AdParamArrayWrapperStringToArray(const std::string& argJson) {
    std::vector<std::string> texts;
    try {
        const Json wrapper = argJson.empty() ? Json() : Json::Parse(argJson);
        if (const Json* items = wrapper.Find("arraydata")) {
            for (const Json& item : items->AsArray()) {
                texts.push_back(item.AsString());
            }
        }
    } catch (const JsonError& error) {
        KRTLogger::LogException(error);
        // Texts read before the error are dropped too, so a caller gets the complete list or an
        // empty one, never the first part of a broken list.
        texts.clear();
    }
    return texts;
}

void KRTAdParamsProvider::SetOnAdParamsReadyCB(Action argCallback) {
    received ? argCallback() : onAdParamsReady.Add(std::move(argCallback));
}

void KRTAdParamsProvider::OnAdParamsReady() {
    // The flag goes up before the callbacks run. A callback that registers another one from inside
    // then has it run at once, instead of added to the list that is being answered.
    received = true;
    onAdParamsReady.Answer();
}

KRTPV2AdParams::KRTPV2AdParams(Pivora& argAdController) : adController(argAdController) {
    adController.adParamsReady += Bind(this, &KRTPV2AdParams::OnAdParamsReady);
}

std::string KRTPV2AdParams::GetString(const std::string& argKey, const std::string& argDefault) {
    return adController.client().getAdparamString(argKey, argDefault);
}

int KRTPV2AdParams::GetInt(const std::string& argKey, int argDefault) {
    return adController.client().getAdparamInt(argKey, argDefault);
}

bool KRTPV2AdParams::GetBool(const std::string& argKey, bool argDefault) {
    return adController.client().getAdparamBool(argKey, argDefault);
}

std::vector<std::string> KRTPV2AdParams::GetArray(const std::string& argKey) {
    return AdParamArrayWrapperStringToArray(adController.client().getAdparamArray(argKey, ""));
}

KRTAndroidAdParamsLite::KRTAndroidAdParamsLite()
    : androidLiteParams(std::make_shared<AdParameters>(Bind(this, &KRTAndroidAdParamsLite::OnAdParamsReady))) {}

std::string KRTAndroidAdParamsLite::GetString(const std::string& argKey, const std::string& argDefault) {
    return androidLiteParams->GetString(argKey, argDefault);
}

int KRTAndroidAdParamsLite::GetInt(const std::string& argKey, int argDefault) {
    return androidLiteParams->GetInt(argKey, argDefault);
}

bool KRTAndroidAdParamsLite::GetBool(const std::string& argKey, bool argDefault) {
    return androidLiteParams->GetBool(argKey, argDefault);
}

std::vector<std::string> KRTAndroidAdParamsLite::GetArray(const std::string& argKey) {
    return AdParamArrayWrapperStringToArray(androidLiteParams->GetArray(argKey, ""));
}

void KRTDummyAdParams::SetOnAdParamsReadyCB(Action argCallback) {
    // On the first call the base class stores the callback and the next line answers it. On later
    // calls received is already set, so the base class runs the callback itself.
    KRTAdParamsProvider::SetOnAdParamsReadyCB(std::move(argCallback));
    OnAdParamsReady();
}
