#pragma once

#include "core/storage/KRTDictionaryStorage.h"
#include "core/util/KRTUtilText.h"
#include "metaui/ShowcaseTest.h"
#include "platform/base/Settings.h"

/// A test of a timed event's manager, which it can restart over one store.
template <typename Manager>
class EventsTest : public ShowcaseTest {
protected:
    /// Saves and destroys the manager, if there is one, and adds another that has not loaded yet.
    void Replace() {
        if (manager) {
            manager->SaveMyData(store);
            manager->sceneObject().Destroy();
            RunFrames();
        }
        manager = SceneObject::Create("Manager")->template AddComponent<Manager>();
    }

    static void SetDate(DateTime date) { Clock::MoveCalendar(date - Clock::Now()); }

    static std::string Link(const std::string& key, const std::string& code, const char* saltSetting) {
        return "lumara://open?" + key + "=" + code + "&" + key +
               "h=" + KRTUtil::CalcMD5(code + Settings::GetString(saltSetting));
    }

    KRTDictionaryStorage store;
    Ref<Manager> manager;
};
