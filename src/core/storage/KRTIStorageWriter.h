#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Prelude.h"
#include "platform/base/DateTime.h"

class KRTISaveable;

/// Typed writes to the key/value store. A write replaces the key's earlier value, of whatever kind.
class KRTIStorageWriter {
public:
    virtual ~KRTIStorageWriter() = default;

    virtual void SetBool(std::string_view argKey, bool argValue) = 0;
    virtual void SetFloat(std::string_view argKey, float argValue) = 0;
    virtual void SetInt(std::string_view argKey, int argValue) = 0;
    virtual void SetUInt(std::string_view argKey, uint32_t argValue) = 0;
    virtual void SetLong(std::string_view argKey, int64_t argValue) = 0;
    virtual void SetULong(std::string_view argKey, uint64_t argValue) = 0;
    virtual void SetString(std::string_view argKey, std::string_view argValue) = 0;
    virtual void SetDateTime(std::string_view argKey, DateTime argValue) = 0;
    virtual void SaveMyDataWithPrefix(KRTISaveable& argObjectToSave, std::string_view argKeyPrefix) = 0;

    /// An absent text writes nothing, so an earlier value stays.
    void SetOptionalString(std::string_view argKey, const std::optional<std::string>& argValue) {
        if (argValue) {
            SetString(argKey, *argValue);
        }
    }
};
