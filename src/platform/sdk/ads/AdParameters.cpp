/*
 * Loads named values once, on a posted call after construction, and converts them when asked.
 * Until the load has run, each getter returns its fallback.
 */
#include "platform/sdk/ads/AdParameters.h"

#include "platform/base/Parse.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/SdkStore.h"

namespace platform {

AdParameters::AdParameters(Action onReady) {
    // Posted, so that an owner holding this object as a member is fully built before onReady runs.
    Scene::Post(Bind(this, [this, onReady] {
        values_ = SdkStore::Read("ad-params.json").value_or(JsonObject());
        onReady();
    }));
}

std::optional<std::string> AdParameters::FindText(const std::string& key) const {
    const Json* value = values_.Find(key);
    if (!value || value->isNull()) {
        return {};
    }
    return value->isString() ? value->AsString() : value->ToString();
}

std::string AdParameters::GetString(const std::string& key, const std::string& fallback) const {
    return FindText(key).value_or(fallback);
}

int AdParameters::GetInt(const std::string& key, int fallback) const {
    // Going through text lets the number 5 and the string "5" both read as 5.
    return ParseInt(GetString(key, "")).value_or(fallback);
}

bool AdParameters::GetBool(const std::string& key, bool fallback) const {
    return ParseBool(GetString(key, "")).value_or(fallback);
}

std::string AdParameters::GetArray(const std::string& key, const std::string& fallback) const {
    const Json* value = values_.Find(key);
    // An array [1,2] comes out as {"arraydata":[1,2]}.
    return value && value->isArray() ? Json(JsonObject{{"arraydata", *value}}).ToString() : fallback;
}

}  // namespace platform
