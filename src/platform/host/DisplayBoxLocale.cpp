#include "platform/host/DisplayBoxLocale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string_view>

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

}  // namespace platform
