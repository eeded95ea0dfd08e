/*
 * Fills a `Culture` from ICU's locale data and changes letter case by a language's rules. `Find`
 * accepts only a language and region that ICU has data for, then lets two readers overwrite the
 * invariant defaults; what ICU cannot supply keeps its default. `ForLanguage` completes a bare
 * language with its likely region and hands it to `Find`. The case methods keep no locale, but
 * build one from `name` at each call.
 */
#include "platform/base/Culture.h"

#include <unicode/decimfmt.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#include <span>

#include "platform/base/Strings.h"

namespace platform {
namespace {

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string bytes;
    return text.toUTF8String(bytes);
}

/// Few fonts have the narrow no-break space that some languages group digits with.
std::string WithCommonSpaces(const icu::UnicodeString& text) {
    return Strings::Replace(ToUtf8(text), "\u202F", "\u00A0");
}

// ICU separates the parts by underscores and settles their letter case itself, so "FR-CA" becomes
// fr_CA. An empty name gives the root locale, not the machine's default one.
icu::Locale LocaleOf(std::string_view name) {
    return icu::Locale(Strings::Replace(name, "-", "_").c_str());
}

// Needed because ICU builds a locale from names it has no data for. The script is not compared, so
// zh_TW matches an entry such as zh_Hant_TW.
bool HasData(const icu::Locale& wanted) {
    int32_t count = 0;
    const icu::Locale* available = icu::Locale::getAvailableLocales(count);
    for (const icu::Locale& locale : std::span(available, count)) {
        if (std::string_view(locale.getLanguage()) == wanted.getLanguage() &&
            std::string_view(locale.getCountry()) == wanted.getCountry()) {
            return true;
        }
    }
    return false;
}

// The percent format is read because it holds the separators and group sizes as well as the
// percent sign's place.
void ReadNumberFormat(const icu::Locale& locale, Culture& culture) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createPercentInstance(locale, status));
    // Also null if ICU could not create the format, which leaves the defaults.
    const auto* decimal = dynamic_cast<const icu::DecimalFormat*>(format.get());
    if (!decimal) {
        return;
    }
    const icu::DecimalFormatSymbols& symbols = *decimal->getDecimalFormatSymbols();
    culture.decimalSeparator = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    culture.groupSeparator = WithCommonSpaces(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
    if (decimal->getGroupingSize() > 0) {
        culture.groupSize = decimal->getGroupingSize();
        const int secondary = decimal->getSecondaryGroupingSize();
        // Without a secondary size, all groups are alike. Hindi in India has 3 and then 2, as in
        // 12,34,567.
        culture.higherGroupSize = secondary > 0 ? secondary : culture.groupSize;
    }
    icu::UnicodeString affix;
    // `affix` is a buffer that both calls fill, so the prefix is converted before the suffix
    // replaces it.
    culture.percentPrefix = WithCommonSpaces(decimal->getPositivePrefix(affix));
    culture.percentSuffix = WithCommonSpaces(decimal->getPositiveSuffix(affix));
}

void ReadDateFormat(const icu::Locale& locale, Culture& culture) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status)) {
        return;
    }
    // Asks for year, month and day in the locale's own order. From "d.M.y" come the separator "."
    // and the pattern "d.M.yyyy"; a "yy" stays, since replacing each "y" would give eight.
    const std::string pattern = ToUtf8(generator->getBestPattern("yMd", status));
    if (const size_t separator = pattern.find_first_of("./-"); separator != std::string::npos) {
        culture.dateSeparator = pattern.substr(separator, 1);
    }
    // ICU writes the full year as a single "y".
    culture.shortDatePattern = Strings::Contains(pattern, "yy") ? pattern : Strings::Replace(pattern, "y", "yyyy");
}

}  // namespace

const Culture& Culture::Invariant() {
    static const Culture invariant;
    return invariant;
}

std::optional<Culture> Culture::Find(std::string_view name) {
    const icu::Locale locale = LocaleOf(name);
    // A region is required and a variant refused, since the name built below holds just language
    // and region.
    if (!*locale.getCountry() || *locale.getVariant() || !HasData(locale)) {
        return std::nullopt;
    }
    Culture culture{.name = std::string(locale.getLanguage()) + "-" + locale.getCountry()};
    ReadNumberFormat(locale, culture);
    ReadDateFormat(locale, culture);
    return culture;
}

Culture Culture::ForLanguage(std::string_view language) {
    if (language.empty()) {
        return {};
    }
    icu::Locale locale = LocaleOf(language);
    UErrorCode status = U_ZERO_ERROR;
    // Adds what is missing and keeps a region already given: "FR" becomes fr_Latn_FR, which `Find`
    // names "fr-FR".
    locale.addLikelySubtags(status);
    return Find(locale.getName()).value_or(Culture());
}

// The language matters: in Turkish "i" becomes "İ". The length may change too, as "ß" becomes
// "SS".
std::string Culture::ToUpper(std::string_view text) const {
    return ToUtf8(icu::UnicodeString::fromUTF8(text).toUpper(LocaleOf(name)));
}

std::string Culture::ToLower(std::string_view text) const {
    return ToUtf8(icu::UnicodeString::fromUTF8(text).toLower(LocaleOf(name)));
}

std::string Culture::ToTitleCase(std::string_view text) const {
    // With no break iterator given, ICU finds the words with its own for this locale.
    return ToUtf8(icu::UnicodeString::fromUTF8(text).toTitle(nullptr, LocaleOf(name)));
}

}  // namespace platform
