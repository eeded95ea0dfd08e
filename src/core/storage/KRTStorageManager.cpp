/*
 * Creates the one store on first use and hands it out as a writer or a reader.
 */
#include "core/storage/KRTStorageManager.h"

REGISTER_COMPONENT(KRTStorageManager);

KRTPlayerPrefs& KRTStorageManager::Initialize(const std::string& argDirectory) {
    return thePlayerPrefs ? *thePlayerPrefs : thePlayerPrefs.emplace(argDirectory);
}

KRTIStorageWriter& KRTStorageManager::GetAndResetStorageWriter(const std::string& argDirectory) {
    // Emptied first, so that a key nobody writes again drops out of the next save.
    Initialize(argDirectory).DeleteAll();
    return *thePlayerPrefs;
}

KRTIStorageReader& KRTStorageManager::GetAndReloadStorageReader(const std::string& argDirectory) {
    Initialize(argDirectory).LoadPrefs();
    return *thePlayerPrefs;
}
