/*
 * Turns months, small numbers and durations into text. Month names and number words come from key
 * tables and go through `GetTranslatedValue`, so they share its fallback to English. The clock
 * functions that take a string build it digit by digit with `NonAllocNumberString`, independent of
 * language and culture.
 */
#include "core/time/KRTUtilDates.h"
#include "ui/text/KRTLocalization.h"

namespace KRTLocalization {
namespace {

using enum LocKey;

struct MonthKeys {
    LocKey name;
    LocKey abbreviation;
};

// In calendar order, since `KeysOfMonth` uses the month less one as the index.
constexpr MonthKeys MONTHS[] = {
    {KRT_JANUARY, KRT_JANUARY_ABBREVIATION},
    {KRT_FEBRUARY, KRT_FEBRUARY_ABBREVIATION},
    {KRT_MARCH, KRT_MARCH_ABBREVIATION},
    {KRT_APRIL, KRT_APRIL_ABBREVIATION},
    {KRT_MAY, KRT_MAY_ABBREVIATION},
    {KRT_JUNE, KRT_JUNE_ABBREVIATION},
    {KRT_JULY, KRT_JULY_ABBREVIATION},
    {KRT_AUGUST, KRT_AUGUST_ABBREVIATION},
    {KRT_SEPTEMBER, KRT_SEPTEMBER_ABBREVIATION},
    {KRT_OCTOBER, KRT_OCTOBER_ABBREVIATION},
    {KRT_NOVEMBER, KRT_NOVEMBER_ABBREVIATION},
    {KRT_DECEMBER, KRT_DECEMBER_ABBREVIATION},
};

// The index is the number itself, so the order matters. `GetWrittenOutFormForInt` takes its upper
// limit from the table's size.
constexpr LocKey NUMBER_WORDS[] = {
    WBN_NUMBER_STRING_ZERO,    WBN_NUMBER_STRING_ONE,       WBN_NUMBER_STRING_TWO,      WBN_NUMBER_STRING_THREE,
    WBN_NUMBER_STRING_FOUR,    WBN_NUMBER_STRING_FIVE,      WBN_NUMBER_STRING_SIX,      WBN_NUMBER_STRING_SEVEN,
    WBN_NUMBER_STRING_EIGHT,   WBN_NUMBER_STRING_NINE,      WBN_NUMBER_STRING_TEN,      WBN_NUMBER_STRING_ELEVEN,
    WBN_NUMBER_STRING_TWELVE,  WBN_NUMBER_STRING_THIRTEEN,  WBN_NUMBER_STRING_FOURTEEN, WBN_NUMBER_STRING_FIFTEEN,
    WBN_NUMBER_STRING_SIXTEEN, WBN_NUMBER_STRING_SEVENTEEN, WBN_NUMBER_STRING_EIGHTEEN, WBN_NUMBER_STRING_NINETEEN,
    WBN_NUMBER_STRING_TWENTY,
};

const MonthKeys& KeysOfMonth(int argMonth) {
    if (argMonth < 1 || argMonth > 12) {
        throw std::invalid_argument(Format("Tried to get the name of an invalid month: {0}.", argMonth));
    }
    return MONTHS[argMonth - 1];
}

// Pads to at least two digits: 5 gives "05" and 125 stays "125". A negative number gives "00".
void AppendTwoDigits(int argNumber, std::string& argBuilder) {
    if (argNumber <= 9) {
        argBuilder += '0';
    }
    NonAllocNumberString(argNumber, argBuilder);
}

}  // namespace

LocKey GetMonthLocKey(int argMonth) {
    return KeysOfMonth(argMonth).name;
}

LocKey GetMonthAbbrevLocKey(int argMonth) {
    return KeysOfMonth(argMonth).abbreviation;
}

std::string GetMonthName(int argMonth, bool argTitleCase) {
    const std::string name = GetTranslatedValue(GetMonthLocKey(argMonth));
    return argTitleCase ? currentCulture().ToTitleCase(name) : name;
}

std::string GetMonthAbbreviation(int argMonth) {
    return GetTranslatedValue(GetMonthAbbrevLocKey(argMonth));
}

std::string FormatDateToMoreFriendlyDisplay(DateTime argDate) {
    return KRTUtil::GetCultureAppropriateDateTimeString(argDate);
}

std::string GetWrittenOutFormForInt(int argNumber, bool argToLowerCase) {
    // 20 still has a word and 21 is written in digits, as is any negative number. `std::ssize`
    // keeps the comparison signed.
    const bool hasWord = argNumber >= 0 && argNumber < std::ssize(NUMBER_WORDS);
    const std::string text =
        hasWord ? GetTranslatedValue(NUMBER_WORDS[argNumber]) : ToText(argNumber, {}, currentCulture());
    return argToLowerCase ? currentCulture().ToLower(text) : text;
}

// 125 seconds passes 2 and 5 to the translated pattern, which decides how they are laid out.
std::string ToTimeString(int argSeconds) {
    return LocStringExtentions::Format(WBN_TIME_VALUE_MINUTES, argSeconds / 60, argSeconds % 60);
}

void ToTimeString(int argSeconds, std::string& argBuilder) {
    argBuilder.clear();
    // Minutes are not carried into hours, so 3600 seconds gives "60:00".
    NonAllocNumberString(argSeconds / 60, argBuilder);
    // The colon is appended while the argument is evaluated, before the call adds its digits.
    AppendTwoDigits(argSeconds % 60, argBuilder += ':');
}

// Unlike `ToTimeString`, this keeps what the string already holds. For 3725 the parts are 1, then
// 125 / 60 = 2, then 5, giving "01:02:05".
void AppendTimeStringHours(int argSeconds, std::string& argBuilder) {
    AppendTwoDigits(argSeconds / 3600, argBuilder);
    AppendTwoDigits(argSeconds % 3600 / 60, argBuilder += ':');
    AppendTwoDigits(argSeconds % 60, argBuilder += ':');
}

// Recursion writes the higher digits first: 125 calls itself with 12 and then 1, and appends "1",
// "2", "5". A negative number skips the recursion, and its remainder, zero or less, becomes "0".
void NonAllocNumberString(int argNumber, std::string& argBuilder) {
    if (argNumber >= 10) {
        NonAllocNumberString(argNumber / 10, argBuilder);
    }
    argBuilder += GetStringForDigit(argNumber % 10);
}

std::string_view GetStringForDigit(int argDigit) {
    // The view points into a string literal, so it stays valid after the return.
    return std::string_view("0123456789").substr(argDigit >= 1 && argDigit <= 9 ? argDigit : 0, 1);
}

}  // namespace KRTLocalization
