/*
 * Reads typed values out of a JSON object by key. Most readers go through TryGetValue, which
 * checks the key, the presence and the kind, and either throws or answers null, for which the
 * reader puts in its default. Lists add a check of their items, and dates are read as strings
 * first. DeserializeJSonStringToDictionary makes a reader from raw text.
 */
#include "core/util/JSonObjectDictionary.h"

#include "core/time/KRTUtilDates.h"
#include "platform/base/Format.h"

namespace KRTUtil {
namespace {

/// The answer to a read that failed, unless the caller wants an exception.
template <class... Args>
std::nullptr_t Fail(bool argThrowException, std::string_view argFormat, const Args&... argValues) {
    // The null returned below converts to either pointer type, so the readers can return this call
    // directly.
    if (argThrowException) {
        throw JsonError(Format(argFormat, argValues...));
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> JSonObjectDictionary::GetKeys() const {
    // Keys and values are gathered by the same walk over the members, so equal positions in the
    // two results belong together.
    std::vector<std::string> keys;
    std::ranges::transform(objectDictionary, std::back_inserter(keys), &JsonMember::key);
    return keys;
}

JsonArray JSonObjectDictionary::GetValues() const {
    JsonArray values;
    std::ranges::transform(objectDictionary, std::back_inserter(values), &JsonMember::value);
    return values;
}

const Json* JSonObjectDictionary::TryGetValue(std::string_view argKey, std::optional<Json::Kind> argKind,
                                              bool argThrowException) const {
    // An empty key is refused before the lookup, even if the object has a member of that name.
    if (argKey.empty()) {
        return Fail(argThrowException, "Null or empty key used");
    }
    const Json* value = objectDictionary.Find(argKey);
    if (!value) {
        return Fail(argThrowException, "Key '{0}' is not in dictionary", argKey);
    }
    // A JSON null counts as a failure even when any kind will do. Kinds must match exactly: the
    // string "5" is not read as an integer.
    if (value->isNull() || (argKind && value->kind() != *argKind)) {
        return Fail(argThrowException, "Dictionary value for '{0}' is of type '{1}', not of type '{2}'", argKey,
                    Json::KindName(value->kind()), argKind ? Json::KindName(*argKind) : "value");
    }
    return value;
}

int JSonObjectDictionary::TryGetInt(std::string_view argKey, bool argThrowException, int argDefault) const {
    const Json* value = TryGetValue(argKey, Json::Kind::Integer, argThrowException);
    // The default is reached only when exceptions are off, for a key that is absent, a null or a
    // value of another kind.
    return value ? value->AsInt() : argDefault;
}

bool JSonObjectDictionary::TryGetBool(std::string_view argKey, bool argThrowException, bool argDefault) const {
    const Json* value = TryGetValue(argKey, Json::Kind::Bool, argThrowException);
    return value ? value->AsBool() : argDefault;
}

std::string JSonObjectDictionary::TryGetString(std::string_view argKey, bool argThrowException,
                                               std::string_view argDefault) const {
    const Json* value = TryGetValue(argKey, Json::Kind::String, argThrowException);
    return value ? value->AsString() : std::string(argDefault);
}

Json JSonObjectDictionary::TryGetObject(std::string_view argKey, bool argThrowException, Json argDefault) const {
    // Without a kind, everything but null is accepted, arrays and plain numbers included.
    const Json* value = TryGetValue(argKey, std::nullopt, argThrowException);
    return value ? *value : argDefault;
}

JSonObjectDictionary JSonObjectDictionary::TryGetObjectDictionary(std::string_view argKey,
                                                                  bool argThrowException) const {
    const Json* value = TryGetValue(argKey, Json::Kind::Object, argThrowException);
    // After a failed read the answer is an empty reader, which looks the same as one made from an
    // empty object.
    return JSonObjectDictionary(value ? value->AsObject() : JsonObject());
}

DateTime JSonObjectDictionary::TryGetDate(std::string_view argKey, bool argThrowException, DateTime argDefault) const {
    // With exceptions on, an absent key or a value that is not a string throws here already.
    // Otherwise it becomes an empty text, which parses to the zero date.
    const std::string text = TryGetString(argKey, argThrowException);
    // The zero date is the parser's sign of failure, so a text that spells that very date counts
    // as failed too.
    if (const DateTime date = DateFromMonthDayYearString(text); date != DateTime::MinValue()) {
        return date;
    }
    Fail(argThrowException,
         text.empty() ? "Date string for '{0}' is empty or null" : "Date string not in correct format for key '{0}'",
         argKey);
    return argDefault;
}

const JsonArray* JSonObjectDictionary::TryGetList(std::string_view argKey, Json::Kind argItemKind,
                                                  bool argThrowException) const {
    const Json* list = TryGetValue(argKey, Json::Kind::Array, argThrowException);
    // An empty list is a failure like an absent one, so a list that is returned has at least one
    // item.
    if (!list || list->AsArray().empty()) {
        return Fail(argThrowException, "List for '{0}' is empty or null", argKey);
    }
    // One wrong item rejects the whole list: asked for integers, [1, 2, "3"] fails rather than
    // giving 1 and 2.
    if (std::ranges::any_of(list->AsArray(), [&](const Json& argItem) { return argItem.kind() != argItemKind; })) {
        return Fail(argThrowException, "List for '{0}' has an item of an incorrect type", argKey);
    }
    // The array still belongs to the JSON value, so the pointer must not outlive it.
    return &list->AsArray();
}

std::vector<int> JSonObjectDictionary::TryGetListOfInt(std::string_view argKey, bool argThrowException,
                                                       std::vector<int> argDefault) const {
    const JsonArray* list = TryGetList(argKey, Json::Kind::Integer, argThrowException);
    // The default replaces the list as a whole and is never merged with items that were read.
    if (!list) {
        return argDefault;
    }
    std::vector<int> numbers;
    std::ranges::transform(*list, std::back_inserter(numbers), &Json::AsInt);
    return numbers;
}

std::vector<JSonObjectDictionary> JSonObjectDictionary::TryGetListOfDictionary(std::string_view argKey,
                                                                               bool argThrowException) const {
    std::vector<JSonObjectDictionary> readers;
    // A list that passes is never empty, so an empty result means that the read failed.
    if (const JsonArray* list = TryGetList(argKey, Json::Kind::Object, argThrowException)) {
        for (const Json& item : *list) {
            readers.emplace_back(item.AsObject());
        }
    }
    return readers;
}

std::optional<JSonObjectDictionary> DeserializeJSonStringToDictionary(std::string_view argText) {
    std::optional<Json> parsed = Json::TryParse(argText);
    // Valid JSON whose top level is an array or a single value is turned down just like text that
    // does not parse.
    if (!parsed || !parsed->isObject()) {
        return std::nullopt;
    }
    // The parsed value is local and not used again, so its object is moved out instead of copied.
    return JSonObjectDictionary(std::move(parsed->AsObject()));
}

}  // namespace KRTUtil
