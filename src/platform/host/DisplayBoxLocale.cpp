#include "platform/host/DisplayBoxLocale.h"

#include <langinfo.h>
#include <locale.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/base/Strings.h"

namespace platform {
namespace {

/// Whether the locale that the environment names, or that name itself, exists here and encodes in UTF-8.
bool IsUtf8(const char* name) {
    const locale_t locale = newlocale(LC_ALL_MASK, name, locale_t{});
    if (locale == locale_t{}) {
        return false;
    }
    const bool isUtf8 = std::string_view(nl_langinfo_l(CODESET, locale)) == "UTF-8";
    freelocale(locale);
    return isUtf8;
}

}  // namespace

bool ChooseDisplayBoxLocale(const std::string& fallback) {
    if (IsUtf8("")) {
        return true;
    }
    if (!IsUtf8(fallback.c_str())) {
        return false;
    }
    // Every category: one that the machine lacks fails the whole of the box's own choice.
    setenv("LC_ALL", fallback.c_str(), 1);
    return true;
}

std::string OneSentenceALine(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> sentences(
        icu::BreakIterator::createSentenceInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        return text;
    }
    std::string lines;
    for (const std::string& paragraph : Strings::Split(text, "\n\n")) {
        const icu::UnicodeString words = icu::UnicodeString::fromUTF8(paragraph);
        sentences->setText(words);
        std::string broken;
        for (int32_t start = sentences->first(), end = sentences->next(); end != icu::BreakIterator::DONE;
             start = end, end = sentences->next()) {
            std::string sentence;
            words.tempSubStringBetween(start, end).toUTF8String(sentence);
            while (!sentence.empty() && (sentence.back() == ' ' || sentence.back() == '\n')) {
                sentence.pop_back();
            }
            broken.append(broken.empty() ? "" : "\n").append(sentence);
        }
        lines.append(lines.empty() ? "" : "\n\n").append(broken);
    }
    return lines;
}

}  // namespace platform
