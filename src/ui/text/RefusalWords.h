#pragma once

#include <string>

#include "platform/host/WindowHost.h"

/// The words of a game that refuses to run on its data folder, in the device's language: the one the player chose is
/// in the preferences, which a refused game leaves alone. Empty where the texts cannot be had.
std::string RefusalWordsInDeviceLanguage(platform::Refusal argRefusal);
