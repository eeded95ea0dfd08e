/*
 * Stores typed values in a dictionary in memory, under keys that start with the current prefix.
 * Reads go through Find and mostly GetValue, which checks the stored kind, and writes go through
 * SetValue. Objects save and load themselves through this storage, and ExecuteWithPrefix puts
 * their keys under a prefix for the length of one call. Prefixes nest, so all reads and writes
 * depend on currKeyPrefix being restored afterwards.
 */
#include "core/storage/KRTDictionaryStorage.h"

#include "core/logging/KRTLogger.h"

const KRTDictionaryStorage::Value* KRTDictionaryStorage::Find(std::string_view argKey) const {
    const auto found = dictionary.find(GetKeyWithCurrPrefix(argKey));
    // The pointer leads into the dictionary, so use it before the entry is changed or removed.
    return found == dictionary.end() ? nullptr : &found->second;
}

template <class T>
T KRTDictionaryStorage::GetValue(std::string_view argKey, T argDefault) const {
    const Value* stored = Find(argKey);
    if (!stored) {
        return argDefault;
    }
    // Only the exact kind matches and nothing is converted: a value written by SetInt is of
    // another kind to ReadLongUnranged.
    if (const T* value = std::get_if<T>(stored)) {
        return *value;
    }
    if (TakesDefaultForOtherKind(GetKeyWithCurrPrefix(argKey))) {
        return argDefault;
    }
    KRTLogger::LogErrorFormat("Exception while getting key=[{0}]", argKey);
    throw std::runtime_error(Format("The key {0} holds another kind of value", GetKeyWithCurrPrefix(argKey)));
}

bool KRTDictionaryStorage::TakesDefaultForOtherKind(const std::string&) const {
    // With this answer GetValue logs and throws when the kind differs, instead of giving the
    // default.
    return false;
}

bool KRTDictionaryStorage::ReadBoolStored(std::string_view argKey, bool argDefault) {
    return GetValue(argKey, argDefault);
}

float KRTDictionaryStorage::ReadFloatUnranged(std::string_view argKey, float argDefault) {
    return GetValue(argKey, argDefault);
}

int KRTDictionaryStorage::ReadIntUnranged(std::string_view argKey, int argDefault) {
    return GetValue(argKey, argDefault);
}

uint32_t KRTDictionaryStorage::ReadUIntUnranged(std::string_view argKey, uint32_t argDefault) {
    return GetValue(argKey, argDefault);
}

int64_t KRTDictionaryStorage::ReadLongUnranged(std::string_view argKey, int64_t argDefault) {
    return GetValue(argKey, argDefault);
}

uint64_t KRTDictionaryStorage::ReadULongUnranged(std::string_view argKey, uint64_t argDefault) {
    return GetValue(argKey, argDefault);
}

std::string KRTDictionaryStorage::GetString(std::string_view argKey, std::string_view argDefault) {
    // The default serves only a missing key. A key that is present without a value gives an empty
    // string.
    return HasKey(argKey) ? GetOptionalString(argKey).value_or("") : std::string(argDefault);
}

std::optional<std::string> KRTDictionaryStorage::GetOptionalString(std::string_view argKey) {
    const Value* stored = Find(argKey);
    // A missing key and an entry without a value look the same to the caller; HasKey tells them
    // apart.
    if (!stored || std::holds_alternative<std::monostate>(*stored)) {
        return std::nullopt;
    }
    return GetValue(argKey, std::string());
}

DateTime KRTDictionaryStorage::GetDateTime(std::string_view argKey, DateTime argDefault) {
    if (HasKey(argKey)) {
        // A stored number that is no valid date gives the default, and the entry is left as it is.
        return DateTime::FromBinary(ReadLongUnranged(argKey, 0)).value_or(argDefault);
    }
    // Reading a missing date also writes it, so later reads give this first default even if they
    // pass another.
    SetDateTime(argKey, argDefault);
    return argDefault;
}

bool KRTDictionaryStorage::HasKey(std::string_view argKey) {
    return Find(argKey) != nullptr;
}

void KRTDictionaryStorage::LoadMyDataWithPrefix(KRTISaveable& argObjectToLoad, std::string_view argKeyPrefix) {
    // Prefixes add up when an object loads its parts this way: "A." and then "B." turn the key "x"
    // into "A.B.x".
    ExecuteWithPrefix(argKeyPrefix, [&] { argObjectToLoad.LoadMyData(*this); });
}

void KRTDictionaryStorage::SetBool(std::string_view argKey, bool argValue) {
    SetValue(argKey, argValue);
}

void KRTDictionaryStorage::SetFloat(std::string_view argKey, float argValue) {
    SetValue(argKey, argValue);
}

void KRTDictionaryStorage::SetInt(std::string_view argKey, int argValue) {
    SetValue(argKey, argValue);
}

void KRTDictionaryStorage::SetUInt(std::string_view argKey, uint32_t argValue) {
    SetValue(argKey, argValue);
}

void KRTDictionaryStorage::SetLong(std::string_view argKey, int64_t argValue) {
    SetValue(argKey, argValue);
}

void KRTDictionaryStorage::SetULong(std::string_view argKey, uint64_t argValue) {
    SetValue(argKey, argValue);
}

void KRTDictionaryStorage::SetString(std::string_view argKey, std::string_view argValue) {
    SetValue(argKey, std::string(argValue));
}

void KRTDictionaryStorage::SetDateTime(std::string_view argKey, DateTime argValue) {
    SetLong(argKey, argValue.ToBinary());
}

void KRTDictionaryStorage::SaveMyDataWithPrefix(KRTISaveable& argObjectToSave, std::string_view argKeyPrefix) {
    ExecuteWithPrefix(argKeyPrefix, [&] { argObjectToSave.SaveMyData(*this); });
}

bool KRTDictionaryStorage::SetValue(std::string_view argKey, Value argValue) {
    if (std::holds_alternative<std::monostate>(argValue)) {
        // A value of no kind is refused, and both the dictionary and lastKeyWritten stay
        // unchanged.
        return false;
    }
    // Remembers the full key, with the prefix, as the dictionary holds it.
    lastKeyWritten = GetKeyWithCurrPrefix(argKey);
    dictionary.insert_or_assign(lastKeyWritten, std::move(argValue));
    return true;
}

void KRTDictionaryStorage::DeleteKey(std::string_view argFullKey) {
    // Takes the key with its prefix already in it; the current prefix is not added, unlike in the
    // reads and writes.
    dictionary.erase(argFullKey);
}

void KRTDictionaryStorage::DeleteAll() {
    dictionary.clear();
}

std::string KRTDictionaryStorage::GetKeyWithCurrPrefix(std::string_view argKey) const {
    return std::string(currKeyPrefix).append(argKey);
}

void KRTDictionaryStorage::AddKeyPrefix(std::string_view argPrefix) {
    currKeyPrefix += argPrefix;
}

void KRTDictionaryStorage::RemoveKeyPrefix(std::string_view argPrefix) {
    // Only a prefix at the very end is removed, so nested prefixes must come off in reverse order:
    // "A.B." without "B." leaves "A.", but asking for "A." first changes nothing.
    if (currKeyPrefix.ends_with(argPrefix)) {
        currKeyPrefix.resize(currKeyPrefix.size() - argPrefix.size());
    }
}

void KRTDictionaryStorage::ExecuteWithPrefix(std::string_view argPrefix, const std::function<void()>& argAction) {
    // The action may change the text that the view looks at.
    const std::string prefix(argPrefix);
    AddKeyPrefix(prefix);
    try {
        argAction();
    } catch (...) {
        // Without this, an exception from the action would leave the prefix in place, and later
        // keys would land under it.
        RemoveKeyPrefix(prefix);
        throw;
    }
    RemoveKeyPrefix(prefix);
}
