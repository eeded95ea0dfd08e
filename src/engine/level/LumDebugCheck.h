#pragma once

#include <stdexcept>

/// Checks a condition that the code relies on but that costs too much, or is too plainly true, to check in every
/// build. Builds with the standard library's own assertions, as the sanitizing one, check it and throw when it fails,
/// so that a broken rule shows as an error where it breaks rather than as a wrong result or a hang much later.
#if defined(_GLIBCXX_ASSERTIONS)
#define LUM_DEBUG_CHECK(condition, what) ((condition) ? void() : throw std::logic_error(what))
#else
// Unevaluated, but still compiled, so that what it names counts as used.
#define LUM_DEBUG_CHECK(condition, what) static_cast<void>(sizeof(!(condition)))
#endif
