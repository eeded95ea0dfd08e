#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <span>
#include <unordered_set>

#include "platform/base/Json.h"

namespace platform {
namespace {

/// Builds a value from the parser's events, without the library's own tree in between.
class Builder {
public:
    bool null() { return Add({}); }
    bool boolean(bool flag) { return Add(flag); }
    bool number_integer(int64_t number) { return Add(number); }
    bool number_unsigned(uint64_t number) { return number > INT64_MAX ? Add(double(number)) : Add(number); }
    bool number_float(double number, const std::string&) { return Add(number); }
    bool string(std::string& text) { return Add(text); }
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_object(size_t) { return Open(JsonObject()); }
    bool start_array(size_t) { return Open(JsonArray()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(size_t, const std::string&, const std::exception& error) {
        if (const auto* outOfRange = dynamic_cast<const nlohmann::json::out_of_range*>(&error);
            outOfRange != nullptr && outOfRange->id == NUMBER_PAST_A_DOUBLE) {
            throw NumberPastADouble();
        }
        throw JsonError(error.what());
    }

    /// The parser's own number for a number too large for a double, which it cannot read past.
    static constexpr int NUMBER_PAST_A_DOUBLE = 406;
    struct NumberPastADouble {};

    bool key(std::string& name) {
        open.back().key = name;
        return true;
    }

    Json root;

private:
    /// Values are copied and destroyed by recursion, so hostile nesting must not get in.
    static constexpr size_t MAX_DEPTH = 256;
    /// Above this many members, searching an object for each new key would make parsing quadratic.
    static constexpr size_t MAX_SEARCHED_MEMBERS = 32;

    struct Container {
        Json value;
        std::string key;
        /// The keys of the members after the searched ones.
        std::unordered_set<std::string> laterKeys;
    };

    bool Open(Json container) {
        if (open.size() == MAX_DEPTH) {
            throw JsonError("The JSON is nested too deeply");
        }
        open.push_back({std::move(container)});
        return true;
    }

    bool Close() {
        Json finished = std::move(open.back().value);
        open.pop_back();
        return Add(std::move(finished));
    }

    bool Add(Json value) {
        if (open.empty()) {
            root = std::move(value);
        } else if (Container& parent = open.back(); parent.value.isArray()) {
            parent.value.AsArray().push_back(std::move(value));
        } else if (IsNewKey(parent)) {
            parent.value.AsObject().Append(std::move(parent.key), std::move(value));
        } else {
            parent.value[parent.key] = std::move(value);
        }
        return true;
    }

    static bool IsNewKey(Container& parent) {
        const JsonObject& object = parent.value.AsObject();
        const std::span searched(object.begin(), std::min(object.size(), MAX_SEARCHED_MEMBERS));
        return std::ranges::find(searched, parent.key, &JsonMember::key) == searched.end() &&
               (object.size() < MAX_SEARCHED_MEMBERS || parent.laterKeys.insert(parent.key).second);
    }

    std::vector<Container> open;
};

/// The text with each number that is too large for a double written as the largest double of its sign, which is still
/// a number of its sign and size for whatever range the reader brings it into.
std::string WithNumbersInADouble(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    bool inString = false;
    for (size_t at = 0; at < text.size();) {
        const char letter = text[at];
        if (inString) {
            result += letter;
            if (letter == '\\' && at + 1 < text.size()) {
                result += text[at + 1];
                ++at;
            } else if (letter == '"') {
                inString = false;
            }
            ++at;
        } else if (letter == '-' || (letter >= '0' && letter <= '9')) {
            const size_t end = text.find_first_not_of("0123456789+-.eE", at);
            const std::string number(text.substr(at, end - at));
            errno = 0;
            const double value = std::strtod(number.c_str(), nullptr);
            const bool tooLarge = errno == ERANGE && std::isinf(value);
            result += tooLarge ? (value < 0 ? "-1.7976931348623157e308" : "1.7976931348623157e308") : number;
            at = end == std::string_view::npos ? text.size() : end;
        } else {
            inString = letter == '"';
            result += letter;
            ++at;
        }
    }
    return result;
}

Json ParseAsItStands(std::string_view text) {
    Builder builder;
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    return std::move(builder.root);
}

}  // namespace

Json Json::Parse(std::string_view text) {
    try {
        return ParseAsItStands(text);
    } catch (const Builder::NumberPastADouble&) {
        // Rare enough to read the text a second time, which keeps the usual read a single pass.
        try {
            return ParseAsItStands(WithNumbersInADouble(text));
        } catch (const Builder::NumberPastADouble&) {
            throw JsonError("A number is too large to read");
        }
    }
}

}  // namespace platform
