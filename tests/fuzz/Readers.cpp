/*
 * Builds the list of readers that the mutation runs feed with damaged input. Each function pairs a
 * seeds lambda, which makes good inputs, often with the game's own writers, with a feed lambda,
 * which puts one input where the real reader takes it (a file, a web answer or an argument) and
 * then drives that reader through its usual calls. Several feeds lean on what their seeds left in
 * the data directory, the settings or the scene definitions, so the seeds must be made before the
 * first input is fed. What a feed reads back is mostly thrown away; a few check a promise that
 * must hold whatever the input says.
 */
#include "fuzz/Readers.h"

#include "ads/crosspromo/CrossPromoJsonConfigObject.h"
#include "core/app/KRTAppManager.h"
#include "core/device/KRTUtilDevice.h"
#include "core/maths/KRTBezierPathSVGParser.h"
#include "core/storage/KRTFileSaveLoad.h"
#include "core/storage/KRTPlayerPrefs.h"
#include "core/util/KRTUtilText.h"
#include "engine/level/LumLevelState.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "engine/records/ILumSerializable.h"
#include "game/logic/LumGameLogic.h"
#include "goals/progression/WBNProgressionManager.h"
#include "platform/base/Files.h"
#include "platform/base/Json.h"
#include "platform/base/Parse.h"
#include "platform/base/Paths.h"
#include "platform/base/Range.h"
#include "platform/base/Settings.h"
#include "platform/base/Strings.h"
#include "platform/device/Preferences.h"
#include "platform/scene/DataNode.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/AnalyticsSuite.h"
#include "platform/sdk/RemoteConfigService.h"
#include "platform/sdk/SdkStore.h"
#include "platform/sdk/ads/AdParameters.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"
#include "services/datarights/KRTUserDataRightsManager.h"
#include "services/network/KRTNetworkAppToken.h"
#include "services/network/KRTNetworkingManager.h"
#include "services/network/KRTServerTimeManager.h"
#include "support/LoopbackServer.h"
#include "ui/atlas/KRTAtlas.h"

namespace {

using namespace Lumara;

std::string DataPath(std::string_view argName) {
    return Paths::Join(Paths::dataDirectory(), argName);
}

// Looked up on each call rather than kept, so it follows the setting as it stands.
std::string CipherKey() {
    return Settings::GetString("storage.key");
}

// One frame is run on the calling thread, which is how callbacks waiting for a frame get their
// turn. Callers that check a callback's effect must run this first.
void RunPostedWork() {
    Scene::RunFrame(1 / 60.f);
}

// Fills the values in memory only; the caller decides when they reach the disk. The name holds a
// semicolon, a colon, a backslash and a four-byte character to try the escaping, and the coins do
// not fit in 32 bits. The feed of SaveFile compares level, name, coins and music with these
// values, so a change here must be made there too.
KRTPlayerPrefs SampleSave() {
    KRTPlayerPrefs prefs(Paths::persistentDataPath());
    prefs.SetInt("level", 42);
    prefs.SetString("name", "a;b:c\\d \xF0\x9F\x92\x8E");
    prefs.SetFloat("volume", 0.75f);
    prefs.SetLong("coins", 1234567890123);
    prefs.SetBool("music", true);
    prefs.SetString("empty", "");
    return prefs;
}

// Checks the fallback from a damaged newest save to the one before it, besides the parsing itself.
FuzzReader SaveFile() {
    // The newest file holds the input; the older one the last good save, which a bad input must leave loadable.
    const auto seeds = [] {
        // Two saves are made on purpose: the older file then holds level 42 and the newest level
        // 43, so the level loaded later tells which of them was used. Both seeds are the state
        // with 43, once clear and once enciphered.
        KRTPlayerPrefs prefs = SampleSave();
        prefs.SavePrefs();
        prefs.SetInt("level", 43);
        prefs.SavePrefs();
        return std::vector<std::string>{prefs.Serialize(), prefs.SerializeAndEncrypt()};
    };
    const auto feed = [](const std::string& argInput) {
        // Throws if no save was ever recorded, so this relies on the two saves that the seeds
        // made.
        const std::string newest = KRTFileSaveLoad::GetLastFileSavedPath().value();
        // Clear text reaches the parser; enciphered text the cipher and the Base64.
        const bool clear = argInput.find(" : ") != std::string::npos;
        // A clear input is enciphered here, as its damage would otherwise stop at the cipher and
        // never reach the parser. A clear seed that lost every " : " to its damage counts as
        // enciphered, is written as it stands, and must then fall back like any broken cipher
        // text.
        Files::Write(newest, clear ? KRTUtil::DESEncryptToBase64(argInput, CipherKey()) : argInput);
        KRTPlayerPrefs loaded(Paths::persistentDataPath());
        loaded.LoadPrefs();
        // The widest range is allowed so that no clamping turns a wrong level into a plausible
        // one. 43 means the newest save was still readable, 42 that the older one stepped in, and
        // the default 0 that neither gave a level.
        const int level = loaded.GetInt("level", 0, INT32_MIN, INT32_MAX);
        const std::string name = loaded.GetString("name", "");
        // A damaged cipher text must give the newest save whole, or else the one before it whole. A clear text may
        // say anything: it has no checksum unless the input kept one.
        if (!clear &&
            ((level != 42 && level != 43) || name != SampleSave().GetString("name", "") ||
             loaded.GetLong("coins", 0, INT64_MIN, INT64_MAX) != 1234567890123 || !loaded.GetBool("music", false))) {
            throw LostProgress("a damaged newest save lost the older one's progress: found level " +
                               std::to_string(level));
        }
    };
    // Only the newest file is listed: the older save must come through unchanged.
    return {"save", seeds, feed, {"files/KRTPlayerPrefsB.txt"}};
}

// Damages the small settings file, which also records where the newest save lies, and follows that
// record into the save loader.
FuzzReader PreferencesFile() {
    const auto seeds = [] {
        // A save is written first so that the seed holds the loader's own records beside the three
        // plain values.
        KRTPlayerPrefs prefs = SampleSave();
        prefs.SavePrefs();
        Preferences::Main().SetInt("volume", 3);
        Preferences::Main().SetFloat("scale", 1.5f);
        Preferences::Main().SetString("language", "fr");
        // The preferences are closed before their file is read, so that the seed is the finished
        // file.
        Preferences::CloseAll();
        return std::vector<std::string>{Files::Read(DataPath("preferences.json"))};
    };
    const auto feed = [](const std::string& argInput) {
        // Closing first makes Main() below open the new input instead of going on with values held
        // from the one before. The copy set aside for an earlier input is deleted too, so each
        // input starts without one.
        Preferences::CloseAll();
        Files::Delete(DataPath("preferences.json.damaged"));
        Files::Write(DataPath("preferences.json"), argInput);
        Preferences& preferences = Preferences::Main();
        // Each key is read as a whole number, a fraction and a text, whatever it was stored as,
        // since a damaged file can hold any kind of value under any key.
        for (const char* key : {"volume", "scale", "language", KRTFileSaveLoad::LAST_SAVE_FILE_KEY.data(),
                                KRTPlayerPrefs::LAST_SAVE_METHOD_KEY.data()}) {
            (void)preferences.GetInt(key, 0, 0, Ranges::MOST_COUNT);
            (void)preferences.GetFloat(key, 0, -1e9f, 1e9f);
            (void)preferences.GetString(key);
        }
        // The record of the newest save points the loader, and the wipe, at files.
        (void)KRTFileSaveLoad::GetPossibleFilePaths(Paths::persistentDataPath(), true);
        // Unlike in SaveFile, the loaded values are not compared with the sample: a damaged record
        // may point at no save at all.
        KRTPlayerPrefs loaded(Paths::persistentDataPath());
        loaded.LoadPrefs();
        // Nothing to save but what was read back, and the spare of what was read.
        Preferences::CloseAll();
    };
    return {"preferences", seeds, feed, {"preferences.json", "preferences.json.damaged", "preferences.json.spare"}};
}

FuzzReader LevelText() {
    const auto seeds = [] {
        // The feed chooses no catalogue of its own, so it depends on this call having been made.
        LumObjectDefinitionLibrary::UseGameCatalogue();
        std::vector<std::string> levels;
        for (const char* name : {"levels/0001-0100/level_0001.json", "levels/0001-0100/level_0034.json",
                                 "levels/0101-0200/level_0150.json", "levels/0901-1000/level_1000.json"}) {
            // A level that cannot be read is passed over, so there may be fewer than four seeds.
            if (auto text = Files::TryRead(Paths::Asset(name))) {
                levels.push_back(std::move(*text));
            }
        }
        return levels;
    };
    const auto feed = [](const std::string& argInput) {
        LumLevelState level;
        // A false answer is a refusal, and nothing more is asked of such a level.
        if (!ILumSerializableExtensions::LoadDataFromJson(level, argInput)) {
            return;
        }
        // The game's deal, which a level that loads must survive.
        const std::shared_ptr<LumLevelState> board = level.Clone(true);
        // From here on the steps change the clone, while the level stays as it was loaded. They
        // build on one another: the first gems are set, the board is filled, and only then is its
        // initial state set up.
        board->SetInitialGemsOnBoard();
        LumEngineLogic::PerformInitialBoardFilling(*board);
        board->SetupInitialState();
        // Takes both the dealt board and the untouched level that it was cloned from.
        LumEngineLogic::PopulateLevelMetadata(*board, &level);
    };
    return {"level", seeds, feed, {}};
}

// Feeds whole launch addresses to the parameter look-up and to both restores, that of the levels
// and that of the progression.
FuzzReader LaunchUrl() {
    const auto seeds = [] {
        const std::string data = "sm|40|coin|500|hammer|3";
        // The hash is taken over the plain data followed by the salt, before the data is escaped
        // for the address. The bars in "sm|40" are therefore hashed as bars, though the address
        // carries them escaped.
        const std::string hash = KRTUtil::CalcMD5(data + Settings::GetString("restore.levelSalt"));
        return std::vector<std::string>{
            "lumara://launch?mrst=" + Strings::UrlEscape(data) + "&mrsth=" + hash,
            "lumara://parameters?prgrst=12&prgrsth=" +
                KRTUtil::CalcMD5("12" + Settings::GetString("restore.progressionSalt")) + "&abtest=Test&abbucket=B",
        };
    };
    const auto feed = [](const std::string& argInput) {
        (void)KRTAppManager::IsValidLaunchUrl(argInput);
        // These are all the parameter names that the two seeds use. A name that the damage removed
        // gives no value and is skipped.
        for (const char* name : {"mrst", "mrsth", "prgrst", "prgrsth", "abtest", "abbucket"}) {
            if (const auto value = KRTUtil::GetUrlParamByName(name, argInput)) {
                (void)Strings::UrlUnescape(*value);
            }
        }
        // Both restores get every input, whatever IsValidLaunchUrl said of it, since its answer is
        // dropped above. They must cope with any text by themselves.
        LumGameLogic::AttemptRestoreFromUrl(argInput);
        WBNProgressionManager::AttemptRestoreFromUrl(argInput);
    };
    return {"launch-url", seeds, feed, {}};
}

FuzzReader RemoteConfig() {
    const auto seeds = [] {
        // The seeds mix kinds on purpose: a flag and an object written as text, a list with an
        // object in it, a null, an escaped letter, and 18446744073709551615, the largest unsigned
        // 64-bit number, which no signed one can hold.
        return std::vector<std::string>{
            R"({"probe": 7, "ads_enabled": "true", "interval": 90.5, "list": [1, 2, {"x": null}], "text": "a\u00e9"})",
            R"({"FirebaseRemoteConfigFallbackCache": "{\"a\":1}", "big": 18446744073709551615})"};
    };
    const auto feed = [](const std::string& argInput) {
        Files::Write(DataPath("remote-config.json"), argInput);
        RemoteConfigService& service = RemoteConfigService::ForApp(AnalyticsSuite::defaultApp());
        // The results of the fetch and the activation are ignored, since a refused file is a
        // proper outcome. The frame run after them gives their work its turn before the values are
        // read.
        service.FetchNow([](const SdkResult&) {});
        service.Activate([](const SdkResult&) {});
        RunPostedWork();
        // Each value's text goes through all three parsers, whatever its kind, so "true" is also
        // tried as a number and 90.5 as a flag.
        for (const auto& [key, value] : service.allValues()) {
            (void)ParseLong(value.text);
            (void)ParseFloat(value.text);
            (void)ParseBool(value.text);
            (void)service.GetValue(key);
        }
    };
    // The second file is the service's own cache, which a fetch may rewrite.
    return {"remote-config", seeds, feed, {"remote-config.json", "sdk/remote-config-cache.json"}};
}

FuzzReader AdParams() {
    const auto seeds = [] {
        return std::vector<std::string>{
            R"({"TermsOfServiceUpdatePromptVersion": "A", "UpdatePromptVersionNumber": 9000, "CpxTrayResults": true,)"
            R"( "CpxEndpointUrl": "https://promo.invalid/config?id=[configValidationId]", "list": [1, "two"]})"};
    };
    const auto feed = [](const std::string& argInput) {
        Files::Write(DataPath("ad-params.json"), argInput);
        Object owner;
        std::optional<AdParameters> parameters;
        bool ready = false;
        // The flag is captured by reference and set by the ready callback, which must come by the
        // end of the single frame run below.
        parameters.emplace([&ready] { ready = true; });
        RunPostedWork();
        // The keys come from a separate reading of the same file, so the look-ups ask for names
        // that the input really holds. If that reading fails, the empty object leaves nothing to
        // look up.
        const auto values = SdkStore::Read("ad-params.json");
        for (const auto& [key, value] : values.value_or(JsonObject())) {
            (void)parameters->GetString(key, "");
            (void)Ranges::ReadTextInRange<int>(key, parameters->GetString(key, ""), 0, INT32_MIN, INT32_MAX);
            (void)parameters->GetBool(key, false);
            (void)parameters->GetArray(key, "");
        }
        // Holds for damaged input too: a file that cannot be used may leave the parameters empty,
        // but must not keep back the ready call.
        if (!ready) {
            throw std::logic_error("The ad parameters never became ready");
        }
    };
    return {"ad-params", seeds, feed, {"ad-params.json"}};
}

FuzzReader CrossPromotion() {
    const auto seeds = [] {
        // One promotion serves in all three lists, twice in the tray. The second seed has the
        // wrong shapes instead: a number for the validation id and objects that are empty, one of
        // them where a list belongs.
        const std::string promotion =
            R"({"titleText": "Moon Maze", "imageUrl": "https://promo.invalid/images/1", "androidStoreUrl": "https://)"
            R"(store.invalid/1", "iOsStoreId": "1", "kochavaAttribution": "link", "analyticsAppName": "Moon Maze",)"
            R"( "qnvImpressionTracker": "https://promo.invalid/seen/1", "qnvClickTracker": "https://promo.invalid/c",)"
            R"( "getXId": "maze", "descriptionText": "New from <!GameName!>", "startDate": "2025-01-01",)"
            R"( "endDate": "2026-01-01"})";
        return std::vector<std::string>{R"({"validationId": "v1", "getx": [)" + promotion +
                                            R"(], "tray": {"promotions": [)" + promotion + "," + promotion +
                                            R"(]}, "resultscreen": {"promotions": [)" + promotion + "]}}",
                                        R"({"validationId": 7, "tray": {}, "getx": {}})"};
    };
    const auto feed = [](const std::string& argInput) {
        const auto config = CrossPromoJsonConfigObject::Parse(argInput);
        // An input that gives no configuration is a refusal. From one that parses, each promotion
        // must still be able to build its parameters, even with fields missing.
        if (config) {
            for (const auto& promotion : config->getx) {
                (void)promotion.GetSKAdNetworkParamsJson();
            }
        }
    };
    return {"cross-promotion", seeds, feed, {}};
}

FuzzReader TokenAnswer() {
    const auto seeds = [] {
        return std::vector<std::string>{R"({"token": "T0k3n", "expiresAt": "2030-01-01T00:00:00Z"})",
                                        R"({"token": "", "expiresAt": "0001-01-01T00:01:00Z", "extra": [1]})"};
    };
    const auto feed = [](const std::string& argInput) {
        // The same text reaches the token twice: directly as JSON, then as the body of a web
        // answer. The second pass meets whatever state the first one left.
        KRTNetworkAppToken token;
        token.InitializeFromJson(argInput);
        (void)token.IsTokenValid(DateTime(2026, 1, 1));
        KRTRESTResponse response;
        response.content = argInput;
        // The answer is marked completed and OK so that the handler has no failed request to stop
        // at and its body is what counts.
        response.responseStatus = KRTResponseStatus::Completed;
        response.statusCode = KRTHttpStatusCode::OK;
        token.HandleTokenRefreshResonse(response);
    };
    return {"token-answer", seeds, feed, {}};
}

FuzzReader TimeAnswer() {
    const auto seeds = [] {
        // One seed is a full document with a declaration and a namespace; the other is bare, with
        // a negative number padded by spaces.
        return std::vector<std::string>{R"(<?xml version="1.0"?><string xmlns="x">1700000000</string>)",
                                        "<x><string> -62135596800 </string></x>"};
    };
    const auto feed = [](const std::string& argInput) {
        KRTRESTResponse response;
        response.content = argInput;
        response.responseStatus = KRTResponseStatus::Completed;
        response.statusCode = KRTHttpStatusCode::OK;
        // Each input gets a clock component of its own, so no time from an earlier answer can
        // stand in for a refused one. The time is then read back to carry an extreme value through
        // the clock's arithmetic.
        const auto clock = SceneObject::Create("Clock")->AddComponent<KRTServerTimeManager>();
        clock->HandleTimeRequestRESTResponse(response);
        (void)clock->currentTime().ticks();
    };
    return {"time-answer", seeds, feed, {}};
}

/// The data-rights service's answer to a request for a copy of the player's data, and then to the look-up of that
/// request, from a server on this machine.
FuzzReader DataRightsAnswer() {
    // Both lambdas hold the server, so it lives as long as either of them and keeps the address
    // that the seeds write into the settings.
    const auto server = std::make_shared<LoopbackServer>();
    const auto seeds = [server] {
        // The settings must point at this server before the feed loads the scene whose components
        // take their addresses from them. The token is served from here as well, and the time-out
        // is cut to one second.
        server->Set("/token", {.body = R"({"token": "T", "expiresAt": "2030-01-01T00:00:00Z"})"});
        Settings::Override("network.timeOutSeconds", "1");
        Settings::Override("appIdentity.baseUrl", server->Url());
        Settings::Override("dataRights.baseUrl", server->Url());
        KRTUserDataRightsFlagHandler::instance()->UserConsentApproved();
        DataNode::Define("templates/fuzz/data_rights", R"(
name: DataRights
components:
  KRTNetworkingManager:
    quarnelNetworkAppToken:
      identityIDs: {freeIdentifiers: appIdentity}
      appIdentityBaseUrl: {values: [{setting: appIdentity.baseUrl}]}
      appIdentityAppTokenRequest: {values: [{setting: appIdentity.tokenPath}]}
  KRTUserDataRightsManager:
    GDPRBaseURL: {values: [{setting: dataRights.baseUrl}]}
    consentURL: {values: [{setting: dataRights.consentPath}]}
    portabilityURL: {values: [{setting: dataRights.portabilityPath}]}
    portabilityStatusURL: {values: [{setting: dataRights.portabilityStatusPath}]}
    publicPortabilityStatusURL: {values: [{setting: dataRights.resultsPage}]}
    revokeURL: {values: [{setting: dataRights.revokePath}]}
    versionURL: {values: [{setting: dataRights.versionPath}]}
)");
        // The claim codes hold characters that mean something in an address: a slash, a question
        // mark, a hash, a space and steps to a parent folder. The look-up must escape them all to
        // reach the right page.
        return std::vector<std::string>{R"({"claimCode": "a/b", "requestStatus": "Opened"})",
                                        R"({"claimCode": "c?d#e f\u00e9", "requestStatus": "In Progress"})",
                                        R"({"claimCode": "../../x", "requestStatus": "Completed"})"};
    };
    const auto feed = [server](const std::string& argInput) {
        const auto rights = Scene::Load("fuzz/data_rights")->GetComponent<KRTUserDataRightsManager>();
        rights->RegisterUserDataIdentifierProvider(
            KRTUserDataRightsManager::IdentifierProvider([](auto& argIds) { argIds["GID"] = "7"; }));
        // The count is shared with the callbacks by copy, so an answer that comes after this feed
        // has thrown still has a live number to raise.
        const auto answered = std::make_shared<int>(0);
        const auto await = [&answered](int argCount) {
            // The answer comes over a real connection, so each frame is preceded by a short sleep.
            // 600 frames of 200 microseconds allow at least 0.12 seconds of waiting before giving
            // up.
            for (int frame = 0; *answered < argCount && frame < 600; ++frame) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                RunPostedWork();
            }
            if (*answered < argCount) {
                throw std::logic_error("The data-rights service's answer never arrived");
            }
        };
        server->Set("/portability", {.body = argInput});
        rights->DoMakePortabilityRequest(KRTUserDataRightsManager::PortabilityCallback(
            [answered](bool, KRTPortabilityRequestStatuses) { ++*answered; }));
        await(1);
        // An answer that yields no valid request is a refusal, and there is no code to look up.
        if (!rights->HasValidPortabilityRequest()) {
            return;
        }
        // The look-up goes to the code's own address, escaped, and gets the same answer.
        server->Set("/portability/" + KRTNetworkingManager::UrlEncode(rights->GetPortabilityRequestCode()),
                    {.body = argInput});
        const auto lookedUp = std::make_shared<bool>(false);
        rights->DoFetchUsersPortabilityStatus(KRTUserDataRightsManager::PortabilityCallback(
            [answered, lookedUp](bool argOk, KRTPortabilityRequestStatuses) {
                *lookedUp = argOk;
                ++*answered;
            }));
        // The count runs on from the first request, so two means that the look-up has been
        // answered as well.
        await(2);
        if (!*lookedUp) {
            // Such as a code too long for an address.
            throw std::logic_error("The look-up at the code's own address failed");
        }
    };
    return {"data-rights", seeds, feed, {}};
}

FuzzReader AtlasIndex() {
    const auto seeds = [] {
        // The index needs little: a 4 by 4 picture and two named areas, one with a letter outside
        // ASCII in its name.
        auto texture = std::make_shared<Texture>(Bitmap(4, 4));
        KRTAtlas atlas(texture, {{"gem", Rect{0, 0, 0.5f, 0.5f}}, {"star \xC3\xA9", Rect{0.5f, 0, 0.5f, 1}}});
        // Must stay the same text as the one that the feed hands to LoadFromFile.
        atlas.SetValidationString("v1:gem,star");
        if (!atlas.SaveToFile(DataPath("atlas"))) {
            throw std::runtime_error("The sample atlas cannot be saved");
        }
        return std::vector<std::string>{Files::Read(DataPath("atlas.dat"))};
    };
    const auto feed = [](const std::string& argInput) {
        // Only the index is replaced. Anything else that saving the sample wrote stays as the
        // seeds left it.
        Files::Write(DataPath("atlas.dat"), argInput);
        KRTAtlas atlas;
        // "gem" is looked up even if the damage renamed or removed it, so a missing name is tried
        // as well.
        if (atlas.LoadFromFile(DataPath("atlas"), "v1:gem,star")) {
            (void)atlas["gem"];
        }
    };
    return {"atlas-index", seeds, feed, {"atlas.dat"}};
}

FuzzReader SvgPath() {
    const auto seeds = [] {
        std::vector<std::string> paths;
        for (const std::string& path : Files::List(Paths::Asset("tuning/weekly_events/paths"), ".svg")) {
            paths.push_back(Files::Read(path));
        }
        // Added to the game's own paths for the spellings that they may lack: an exponent, ".5.5"
        // for two numbers, "-1-1" parted only by the sign, relative commands, smooth curves and an
        // arc. It also means that there is at least one seed.
        paths.emplace_back(
            R"(<svg><path d="M0,0 L10 10 C1e3 -2 .5.5 3,4 Q1 2 3 4 z m-1-1 h5v5 S1 2 3 4 A1 1 0 0 1 5 5"/></svg>)");
        return paths;
    };
    const auto feed = [](const std::string& argInput) {
        const KRTBezierPath path = KRTBezierPathSVGParser::CreateBezierPathFromTextAsset(argInput, 0.5f);
        (void)path.totalCurves();
    };
    return {"svg-path", seeds, feed, {}};
}

}  // namespace

// Calling this makes no seeds and feeds nothing; it only builds the readers, though the one for
// data rights creates its server at once. A new reader must be added to this list to be run.
std::vector<FuzzReader> FuzzReaders() {
    return {SaveFile(),       PreferencesFile(), LevelText(),  LaunchUrl(),        RemoteConfig(), AdParams(),
            CrossPromotion(), TokenAnswer(),     TimeAnswer(), DataRightsAnswer(), AtlasIndex(),   SvgPath()};
}
