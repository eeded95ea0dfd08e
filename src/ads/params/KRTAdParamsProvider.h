#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/KRTPendingCallbacks.h"

class Pivora;
namespace platform {
class AdParameters;
}

/// A source of ad parameters, the named values that serve as remote switches throughout the game.
class KRTAdParamsProvider : public Object {
public:
    /// The texts of `{"arraydata": [...]}`. What is not JSON is logged, and gives none.
    static std::vector<std::string> AdParamArrayWrapperStringToArray(const std::string& argJson);

    virtual std::string GetString(const std::string& argKey, const std::string& argDefault = {}) = 0;
    virtual int GetInt(const std::string& argKey, int argDefault = 0) = 0;
    virtual bool GetBool(const std::string& argKey, bool argDefault = false) = 0;
    virtual std::vector<std::string> GetArray(const std::string& argKey) = 0;

    /// Runs the callback when the parameters arrive; at once if they have.
    virtual void SetOnAdParamsReadyCB(Action argCallback);
    virtual void OnAdParamsReady();
    bool adParamsReceived() const { return received; }

private:
    bool received = false;
    KRTPendingCallbacks<> onAdParamsReady;
};

/// Reads through the ad library, which must outlive it.
class KRTPV2AdParams : public KRTAdParamsProvider {
public:
    explicit KRTPV2AdParams(Pivora& argAdController);

    std::string GetString(const std::string& argKey, const std::string& argDefault) override;
    int GetInt(const std::string& argKey, int argDefault) override;
    bool GetBool(const std::string& argKey, bool argDefault) override;
    std::vector<std::string> GetArray(const std::string& argKey) override;

private:
    Pivora& adController;
};

/// Reads through the light reader, for a game that wants the parameters without ads.
class KRTAndroidAdParamsLite : public KRTAdParamsProvider {
public:
    KRTAndroidAdParamsLite();

    std::string GetString(const std::string& argKey, const std::string& argDefault) override;
    int GetInt(const std::string& argKey, int argDefault) override;
    bool GetBool(const std::string& argKey, bool argDefault) override;
    std::vector<std::string> GetArray(const std::string& argKey) override;

private:
    std::shared_ptr<AdParameters> androidLiteParams;
};

/// Has no parameters, and is ready as soon as somebody asks.
class KRTDummyAdParams : public KRTAdParamsProvider {
public:
    std::string GetString(const std::string&, const std::string& argDefault) override { return argDefault; }
    int GetInt(const std::string&, int argDefault) override { return argDefault; }
    bool GetBool(const std::string&, bool argDefault) override { return argDefault; }
    std::vector<std::string> GetArray(const std::string&) override { return {}; }

    void SetOnAdParamsReadyCB(Action argCallback) override;
};
