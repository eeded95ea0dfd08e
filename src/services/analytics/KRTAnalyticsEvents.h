#pragma once

#include <string>

#include "core/Prelude.h"
#include "platform/base/Json.h"
#include "platform/base/Ordered.h"

// Both kinds of parameter map keep their insertion order and are filled as `argParams["key"] = value`.
using KRTTextParams = OrderedMap<std::string, std::string>;
using KRTTypedParams = JsonObject;

/// A typed value for a service that takes only texts: "True", "12", "0.5"; empty for null.
std::string KRTParamToText(const Json& argValue);

/// Something to report. The service interfaces that its class implements decide where it goes. It may be filled seconds
/// after it was logged, so it owns what it reads.
class KRTIAnalyticsEvent {
public:
    virtual ~KRTIAnalyticsEvent() = default;
    /// Whether the services must have it on the disk before it counts as handed on, since its sending is noted
    /// elsewhere and the two must agree after a power cut. Most events may be lost with the last second of play.
    virtual bool mustReachTheDisk() const { return false; }
    /// What tells this event from every other, for a service that takes each once: one sent again after a kill is then
    /// taken as taken. Empty for most, each of which counts as new.
    virtual std::string identity() const { return {}; }
};

class KRTIFlurryEvent : public virtual KRTIAnalyticsEvent {
public:
    virtual const std::string& flurryEventName() const = 0;
    virtual void FillFlurryParameters(KRTTextParams& argParams) const = 0;
};

class KRTITreasureDataEvent : public virtual KRTIAnalyticsEvent {
public:
    virtual const std::string& tdEventName() const = 0;
    virtual void FillTreasureDataParams(KRTTypedParams& argParams) const = 0;
};

class KRTIFirebaseAnalyticsEvent : public virtual KRTIAnalyticsEvent {
public:
    virtual const std::string& firebaseAnalyticsEventName() const = 0;
    virtual void FillFirebaseAnalyticsParams(KRTTextParams& argParams) const = 0;
};

class KRTIAppsFlyerEvent : public virtual KRTIAnalyticsEvent {
public:
    virtual const std::string& appsFlyerEventName() const = 0;
    virtual void FillAppsFlyerParams(KRTTextParams& argParams) const = 0;
};

/// No provider serves this one.
class KRTIKochavaEvent : public virtual KRTIAnalyticsEvent {
public:
    virtual const std::string& kochavaEventName() const = 0;
    virtual std::string GetEventData() const = 0;
};

// The bases hold the names and add no parameters of their own. They can be logged as they are.

class KRTFlurryEventBase : public KRTIFlurryEvent {
public:
    explicit KRTFlurryEventBase(std::string argName) : flurryName(std::move(argName)) {}

    const std::string& flurryEventName() const override { return flurryName; }
    void setFlurryEventName(std::string argName) { flurryName = std::move(argName); }
    void FillFlurryParameters(KRTTextParams&) const override {}

private:
    std::string flurryName;
};

class KRTTreasureDataEventBase : public KRTITreasureDataEvent {
public:
    explicit KRTTreasureDataEventBase(std::string argName) : tdName(std::move(argName)) {}

    const std::string& tdEventName() const override { return tdName; }
    void setTdEventName(std::string argName) { tdName = std::move(argName); }
    /// Adds the analytics manager's common columns. An override that wants them calls this first.
    void FillTreasureDataParams(KRTTypedParams& argParams) const override;

private:
    std::string tdName;
};

class KRTFirebaseAnalyticsEventBase : public KRTIFirebaseAnalyticsEvent {
public:
    explicit KRTFirebaseAnalyticsEventBase(std::string argName) : faName(std::move(argName)) {}

    const std::string& firebaseAnalyticsEventName() const override { return faName; }
    void setFirebaseAnalyticsEventName(std::string argName) { faName = std::move(argName); }
    void FillFirebaseAnalyticsParams(KRTTextParams&) const override {}

private:
    std::string faName;
};

class KRTAppsFlyerEventBase : public KRTIAppsFlyerEvent {
public:
    explicit KRTAppsFlyerEventBase(std::string argName) : afName(std::move(argName)) {}

    const std::string& appsFlyerEventName() const override { return afName; }
    void setAppsFlyerEventName(std::string argName) { afName = std::move(argName); }
    void FillAppsFlyerParams(KRTTextParams&) const override {}

private:
    std::string afName;
};

class KRTFlurryTdEventBase : public KRTFlurryEventBase, public KRTTreasureDataEventBase {
public:
    KRTFlurryTdEventBase(std::string argFlurryName, std::string argTdName)
        : KRTFlurryEventBase(std::move(argFlurryName)), KRTTreasureDataEventBase(std::move(argTdName)) {}
    /// One name for both services.
    explicit KRTFlurryTdEventBase(const std::string& argName) : KRTFlurryTdEventBase(argName, argName) {}
};

class KRTKochavaFaEventBase : public KRTIKochavaEvent, public KRTFirebaseAnalyticsEventBase {
public:
    KRTKochavaFaEventBase(std::string argKochavaName, std::string argFaName)
        : KRTFirebaseAnalyticsEventBase(std::move(argFaName)), kochavaName(std::move(argKochavaName)) {}

    const std::string& kochavaEventName() const override { return kochavaName; }
    void setKochavaEventName(std::string argName) { kochavaName = std::move(argName); }
    std::string GetEventData() const override { return {}; }

private:
    std::string kochavaName;
};

class KRTKochavaFaAfEventBase : public KRTKochavaFaEventBase, public KRTAppsFlyerEventBase {
public:
    KRTKochavaFaAfEventBase(std::string argKochavaName, std::string argFaName, std::string argAfName)
        : KRTKochavaFaEventBase(std::move(argKochavaName), std::move(argFaName)),
          KRTAppsFlyerEventBase(std::move(argAfName)) {}
};
