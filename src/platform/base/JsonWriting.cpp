/*
 * Turns a Json tree into text by one recursive walk that appends to a single string. Arrays and
 * objects share one template, which calls back into the overloaded Write for an element or a
 * member. The public methods differ just in two flags: whether lines are broken and indented, and
 * whether a real must still look like one.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Json.h"
#include "platform/base/Strings.h"

namespace platform {
namespace {

class Writer {
public:
    Writer(bool isPretty, bool marksReals) : isPretty(isPretty), marksReals(marksReals) {}

    void Write(const Json& value) {
        switch (value.kind()) {
            case Json::Kind::Null:
                text += "null";
                break;
            case Json::Kind::Bool:
                text += value.AsBool() ? "true" : "false";
                break;
            case Json::Kind::Integer:
                text += fmt::format_int(value.AsLong()).c_str();
                break;
            case Json::Kind::Real:
                WriteReal(value.AsDouble());
                break;
            case Json::Kind::String:
                WriteString(value.AsString());
                break;
            case Json::Kind::Array:
                WriteContainer('[', value.AsArray(), ']');
                break;
            case Json::Kind::Object:
                WriteContainer('{', value.AsObject(), '}');
                break;
        }
    }

    std::string text;

private:
    void Write(const JsonMember& member) {
        WriteString(member.key);
        text += isPretty ? ": " : ":";
        Write(member.value);
    }

    template <class Container>
    void WriteContainer(char open, const Container& items, char close) {
        // Each item is followed by a comma and the last comma is then taken off, so [1,2, becomes
        // [1,2]. An empty container has no comma, and pop_back would eat its opening bracket.
        text += open;
        ++depth;
        for (const auto& item : items) {
            BreakLine();
            Write(item);
            text += ',';
        }
        // Lowered before the last line break, so that the closing bracket lines up with the line
        // that opened the container.
        --depth;
        if (!items.empty()) {
            text.pop_back();
            BreakLine();
        }
        text += close;
    }

    void WriteReal(double number) {
        // JSON has no notation for NaN or infinity, so either one reads back as null.
        if (!std::isfinite(number)) {
            text += "null";
            return;
        }
        const std::string digits = fmt::to_string(number);
        text += digits;
        // A real written as 3 would read back as an integer, so it becomes 3.0. Digits with an
        // exponent, such as 1e+20, already read as a real.
        if (marksReals && digits.find_first_of(".e") == std::string::npos) {
            text += ".0";
        }
    }

    void BreakLine() {
        if (isPretty) {
            text.append("\n").append(2 * depth, ' ');
        }
    }

    void WriteString(std::string_view string) {
        text += '"';
        if (std::ranges::any_of(string, [](char c) { return uint8_t(c) >= 0x80; })) {
            // One stray byte would make the whole text unreadable.
            WriteEscaped(Strings::FromUtf32(Strings::ToUtf32(string)));
        } else {
            WriteEscaped(string);
        }
        text += '"';
    }

    void WriteEscaped(std::string_view string) {
        // The two strings are matched by position and must keep the same order: a newline is at
        // index 4 of the first, and index 4 of the second is n.
        constexpr std::string_view SPECIAL = "\"\\\b\f\n\r\t";
        constexpr std::string_view LETTERS = "\"\\bfnrt";
        for (const char c : string) {
            // Where char is signed, the bytes of a multi-byte character are negative, and without
            // the cast they would be taken for control characters.
            if (uint8_t(c) >= ' ' && c != '"' && c != '\\') {
                text += c;
            } else if (const size_t index = SPECIAL.find(c); index != std::string_view::npos) {
                text += {'\\', LETTERS[index]};
            } else {
                text += fmt::format("\\u{:04x}", int{c});
            }
        }
    }

    bool isPretty;
    bool marksReals;
    size_t depth = 0;
};

std::string TextOf(const Json& value, bool isPretty, bool marksReals = false) {
    Writer writer(isPretty, marksReals);
    writer.Write(value);
    // A member is not moved implicitly on return; without the move the whole text would be copied.
    return std::move(writer.text);
}

}  // namespace

std::string Json::ToString() const {
    return TextOf(*this, false);
}

std::string Json::ToTypedString() const {
    return TextOf(*this, false, true);
}

std::string Json::ToPrettyString() const {
    return TextOf(*this, true);
}

}  // namespace platform
