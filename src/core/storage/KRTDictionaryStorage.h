#pragma once

#include <functional>
#include <variant>

#include "core/storage/KRTISaveable.h"
#include "platform/base/Ordered.h"

/// The flat, in-memory key/value store. Keys keep the order in which they were first written, and a prefix lets several
/// objects of one class share it.
class KRTDictionaryStorage : public KRTIStorageReader, public KRTIStorageWriter {
public:
    /// An entry has no value only when it was loaded with a type that this build does not know.
    using Value = std::variant<std::monostate, bool, float, int, uint32_t, int64_t, uint64_t, std::string>;

    std::string GetString(std::string_view argKey, std::string_view argDefault) override;
    std::optional<std::string> GetOptionalString(std::string_view argKey) override;
    DateTime GetDateTime(std::string_view argKey, DateTime argDefault) override;
    bool HasKey(std::string_view argKey) override;
    void LoadMyDataWithPrefix(KRTISaveable& argObjectToLoad, std::string_view argKeyPrefix) override;

    void SetBool(std::string_view argKey, bool argValue) override;
    void SetFloat(std::string_view argKey, float argValue) override;
    void SetInt(std::string_view argKey, int argValue) override;
    void SetUInt(std::string_view argKey, uint32_t argValue) override;
    void SetLong(std::string_view argKey, int64_t argValue) override;
    void SetULong(std::string_view argKey, uint64_t argValue) override;
    void SetString(std::string_view argKey, std::string_view argValue) override;
    void SetDateTime(std::string_view argKey, DateTime argValue) override;
    void SaveMyDataWithPrefix(KRTISaveable& argObjectToSave, std::string_view argKeyPrefix) override;

    /// False, changing nothing, when there is no value to store.
    virtual bool SetValue(std::string_view argKey, Value argValue);
    /// Takes the full key: the current prefix is not applied.
    virtual void DeleteKey(std::string_view argFullKey);
    virtual void DeleteAll();

    std::string GetKeyWithCurrPrefix(std::string_view argKey) const;
    void AddKeyPrefix(std::string_view argPrefix);
    /// Does nothing unless the current prefix ends with this one.
    void RemoveKeyPrefix(std::string_view argPrefix);
    /// Removes the prefix again even when the action throws.
    void ExecuteWithPrefix(std::string_view argPrefix, const std::function<void()>& argAction);

    const std::string& lastKeyWrittenTo() const { return lastKeyWritten; }
    const OrderedMap<std::string, Value>& entries() const { return dictionary; }

protected:
    bool ReadBoolStored(std::string_view argKey, bool argDefault) override;
    float ReadFloatUnranged(std::string_view argKey, float argDefault) override;
    int ReadIntUnranged(std::string_view argKey, int argDefault) override;
    uint32_t ReadUIntUnranged(std::string_view argKey, uint32_t argDefault) override;
    int64_t ReadLongUnranged(std::string_view argKey, int64_t argDefault) override;
    uint64_t ReadULongUnranged(std::string_view argKey, uint64_t argDefault) override;

    /// Whether a read of a value of another kind gives the default instead of throwing. Here it throws: a wrong kind
    /// in memory is the caller's mistake.
    virtual bool TakesDefaultForOtherKind(const std::string& argFullKey) const;

    OrderedMap<std::string, Value> dictionary;

private:
    const Value* Find(std::string_view argKey) const;
    template <class T>
    T GetValue(std::string_view argKey, T argDefault) const;

    std::string currKeyPrefix;
    std::string lastKeyWritten;
};
