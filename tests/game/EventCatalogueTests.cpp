/*
 * The tests play scripted sessions of the game and then read back what three analytics services
 * recorded, comparing it with a table of expected events. Column lists are built from shared
 * pieces, and each catalogue row joins them into the parameters one event may carry. A test plays
 * first, then calls ExpectReported with event names, which finds the rows, fetches the records per
 * service and has ExpectColumns check presence, type and order. Values then pins down single
 * parameters, one entry per recorded event. All lists are namespace-level constants initialised
 * from top to bottom, so a list has to stand above the ones that join it.
 */
#include <set>

#include "ads/banner/KRTInternalBannerAdDefinition.h"
#include "ads/prompts/WBNUserTrackingPopup.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/app/LumAppManager.h"
#include "platform/base/Format.h"
#include "platform/base/Settings.h"
#include "platform/net/Http.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/SessionAnalyticsSdk.h"
#include "platform/text/InputField.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"
#include "services/datarights/WBNUserDataRightsManager.h"
#include "support/GameTest.h"

namespace {

using namespace Lumara;
using testing::ElementsAre;
using testing::IsEmpty;

// What each of the game's events sends to each service, checked against what the services' stand-ins recorded.

enum class Kind { Text, Int, Float };

// One parameter an event may carry. The kind matters for the table service only; records of the
// other two are checked as texts whatever it says. Being a plain aggregate, a column can be
// written as {"inv_hammer", Int}, or as a bare name when it is a text that must be there.
struct Column {
    std::string name;
    Kind kind = Kind::Text;
    /// Otherwise it is only checked where it is sent.
    bool always = true;
};
using Columns = std::vector<Column>;

// Works on its own copy, so a column taken from a shared list keeps its original flag. Optional
// relies on this when it runs over constants that other events still need as mandatory.
Column Sometimes(Column argColumn) {
    argColumn.always = false;
    return argColumn;
}

// Appends the parts in the order given, and that order is part of the expectation, because
// ExpectColumns compares it with the order of the record. Nothing removes duplicates: a name found
// in two parts would be expected twice, and a record holding it once would not match.
Columns Join(std::initializer_list<Columns> argParts) {
    Columns all;
    for (const Columns& part : argParts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

using enum Kind;

/// What the table service adds to every row by itself.
const Columns PROVIDER = {{"td_session_event"}, {"idfa"}, {"device_id"}, {"qn_global_id"}};

/// What the game adds to every row.
const Columns COMMON = {
    {"eventsequence", Int},
    {"td_locale_country"},
    {"td_locale_lang"},
    Sometimes({"previous_session_id"}),
    Sometimes({"previous_session_date"}),
    Sometimes({"first_time_played", Int}),
    {"device_orientation"},
    {"device_width"},
    {"device_height"},
    {"device_ram"},
    {"game_version"},
    {"parameter_localtime"},
    {"device_isandroidgo"},
    Sometimes({"AppsFlyerId"}),
    {"setting_sounds"},
    {"setting_music"},
    Sometimes({"limit_ad_tracking"}),
    Sometimes({"ad_user_tracking_status", Int}),
    {"ads_shown_today"},
    {"ads_shown_this_session"},
    {"setting_adversion"},
    Sometimes({"setting_adnet"}),
    Sometimes({"demo_gender_2"}),
    Sometimes({"demo_age_range_2"}),
    {"parameter_data_rights"},
    {"stat_highestlevel", Int},
    {"parameter_currentlevel", Int},
    {"parameter_level_id"},
    {"parameter_level_filename"},
    {"parameter_attempt_id"},
    {"parameter_tutorial_deal_number"},
    Sometimes({"stat_avg_stars", Float}),
    Sometimes({"stat_average_moves_left", Float}),
    {"inv_hammer", Int},
    {"inv_row_breaker", Int},
    {"inv_column_breaker", Int},
    {"inv_color_matcher", Int},
    {"inv_shuffle", Int},
    {"inv_pre_level_flyer", Int},
    {"inv_pre_level_arrow", Int},
    {"inv_pre_level_bomb", Int},
    {"parameter_is_unlimited_booster"},
    {"stat_in_game_booster_used", Int},
    {"stat_pre_level_booster_used", Int},
    {"stat_in_game_booster_claimed", Int},
    {"stat_pre_level_booster_claimed", Int},
    {"stat_currwinstreak", Int},
    {"stat_highestwinstreak", Int},
    Sometimes({"abtest_bucket"}),
    Sometimes({"abtest2_bucket"}),
    Sometimes({"abtest3_bucket"}),
    Sometimes({"abtest4_bucket"}),
    Sometimes({"abtest5_bucket"}),
};

// Opens the level events as well as BoardShuffle and SuperSpecialUsed, which share the start of a
// level's record but not its full gameplay counts.
const Columns PREVIOUS_PLAY = {{"parameter_previously_won"}, {"parameter_level_previous_stars", Int}};

// The first four come with each event that uses this list, the rest only where they are sent. The
// two Float columns must hold a fraction when present; HasKind does not accept an integer for
// them.
const Columns DIFFICULTY = {
    {"parameter_level_type"},
    {"parameter_replay_times", Int},
    {"parameter_replay_easing_moves", Int},
    {"parameter_total_moves", Int},
    Sometimes({"parameter_handicap"}),
    Sometimes({"parameter_reserve_moves", Int}),
    Sometimes({"parameter_level_adjustment_moves", Float}),
    Sometimes({"parameter_level_par", Float}),
};

// The percentage is a text, the two move counts are integers. GAMEPLAY names the same three
// columns itself instead of joining this list, since there the video and reward columns stand
// between the percentage and the moves.
const Columns GOAL_PROGRESS = {
    {"parameter_goal_complete_pct"}, {"parameter_moves_used", Int}, {"parameter_waste_moves", Int}};

// Joined by both GAMEPLAY and the BoosterUsed row, so a change here alters what all the level
// events expect too.
const Columns BOOSTERS_USED = {
    {"parameter_hammer_used", Int},        {"parameter_row_breaker_used", Int}, {"parameter_column_breaker_used", Int},
    {"parameter_color_matcher_used", Int}, {"parameter_shuffle_used", Int},
};
// The order in which BoosterUsed sends them: flyer, arrow, bomb. It cannot share a list with the
// level events, which hold the same three names in reverse, because order is checked.
const Columns PRE_LEVEL_BOOSTERS_USED = {{"parameter_pre_level_flyer_used", Int},
                                         {"parameter_pre_level_arrow_used", Int},
                                         {"parameter_pre_level_bomb_used", Int}};

/// A level's own counts name the pre-level boosters the other way round.
const Columns PRE_LEVEL_BOOSTERS_USED_IN_LEVEL = {{"parameter_pre_level_bomb_used", Int},
                                                  {"parameter_pre_level_arrow_used", Int},
                                                  {"parameter_pre_level_flyer_used", Int}};

// Unlike the used counts, the claimed ones run flyer, arrow, bomb in the level events and in
// BoosterClaimed alike, so a single list serves both.
const Columns BOOSTERS_CLAIMED = {
    {"parameter_hammer_claimed", Int},          {"parameter_row_breaker_claimed", Int},
    {"parameter_column_breaker_claimed", Int},  {"parameter_color_matcher_claimed", Int},
    {"parameter_shuffle_claimed", Int},         {"parameter_pre_level_flyer_claimed", Int},
    {"parameter_pre_level_arrow_claimed", Int}, {"parameter_pre_level_bomb_claimed", Int},
};

// Five used counts followed by five created counts, each group in the same order of pieces.
const Columns SPECIALS = {
    {"parameter_flyer_used", Int},          {"parameter_horiz_arrow_used", Int},  {"parameter_vrt_arrow_used", Int},
    {"parameter_bomb_used", Int},           {"parameter_rainbow_used", Int},      {"parameter_flyer_created", Int},
    {"parameter_horiz_arrow_created", Int}, {"parameter_vrt_arrow_created", Int}, {"parameter_bomb_created", Int},
    {"parameter_rainbow_created", Int},
};

// The counts of one attempt at a level. The inner braces make a Columns of the loose entries so
// that Join can put the shared lists behind them.
const Columns GAMEPLAY = Join({{{"parameter_score", Int},
                                {"parameter_level_time", Int},
                                {"parameter_moves_left", Int},
                                {"parameter_goal_complete_pct"},
                                {"parameter_RV_Watched", Int},
                                {"parameter_Gained_Reward", Int},
                                {"parameter_Reward_Detail"},
                                {"parameter_moves_used", Int},
                                {"parameter_waste_moves", Int}},
                               BOOSTERS_USED,
                               PRE_LEVEL_BOOSTERS_USED_IN_LEVEL,
                               BOOSTERS_CLAIMED,
                               SPECIALS});

// The full record of a level event. FinalScoreTally and the two LevelMoreMovesPopup events take it
// without UNLIMITED, while the events from LevelStart to LevelWon add UNLIMITED after it.
const Columns LEVEL = Join({PREVIOUS_PLAY, DIFFICULTY, GAMEPLAY});

// All texts, although they hold amounts of time: the table receives a duration as "60.00", for
// instance. The three durations come before the three times left.
const Columns UNLIMITED = {
    {"parameter_unlimited_pre_level_flyer_duration"},  {"parameter_unlimited_pre_level_arrow_duration"},
    {"parameter_unlimited_pre_level_bomb_duration"},   {"parameter_unlimited_pre_level_flyer_time_left"},
    {"parameter_unlimited_pre_level_arrow_time_left"}, {"parameter_unlimited_pre_level_bomb_time_left"},
};

// The same columns in the same order, each allowed to be missing. A column that does arrive is
// still checked for its kind and its place.
Columns Optional(const Columns& argColumns) {
    Columns optional;
    for (const Column& column : argColumns) {
        optional.push_back(Sometimes(column));
    }
    return optional;
}

// SuperSpecialUsed may carry any of these five counts. Since each is optional, the catalogue
// cannot demand that at least one is there; the booster test does so by checking the rainbow count
// itself.
const Columns SPECIAL_PAIR = Optional({{"parameter_flyer_used", Int},
                                       {"parameter_horiz_arrow_used", Int},
                                       {"parameter_vrt_arrow_used", Int},
                                       {"parameter_bomb_used", Int},
                                       {"parameter_rainbow_used", Int}});

/// A rewarded video's own values, as texts or, for `typed`, as they came.
Columns VideoColumns(const char* argPrefix, bool argTyped, bool argFailed = false) {
    // The table prefixes the names and the sessions service does not, so one list is built for
    // both: with "parameter_" the key RV_Watched becomes parameter_RV_Watched. The key is turned
    // into a std::string because two C strings cannot be added.
    const auto name = [argPrefix](const char* argKey) { return argPrefix + std::string(argKey); };
    // Only the table's RVStarted row asks for typed values. There a reward of 5 has to arrive as
    // the integer 5, while RVRewarded has to carry the text "5".
    const Kind number = argTyped ? Int : Text;
    // The game adds the count of videos watched after what the ad library brought.
    Columns columns = {{name("Entry_Point")},           {name("Reward_Detail")},
                       {name("Gained_Reward"), number}, Sometimes({name("rv_event_tier")}),
                       Sometimes({name("AdSource")}),   Sometimes({name("AdNet")}),
                       Sometimes({name("Placement")}),  {name("RV_Watched"), number}};
    // The reason is last in either case. It must be there for a failed video, and is tolerated
    // rather than forbidden for the other video events.
    columns.push_back(argFailed ? Column{name("Failed_Reason")} : Sometimes({name("Failed_Reason")}));
    return columns;
}

// Bits, so that a row can name several services at once: TABLE | SESSIONS is 3, and 3 &
// ATTRIBUTION is 0, which ExpectReported reads as "must not have received it". A further service
// needs the next free power of two. The enum is unscoped so that the combined value converts to
// the unsigned field of Expected.
enum Service : unsigned { TABLE = 1, SESSIONS = 2, ATTRIBUTION = 4 };

// One row of the catalogue. The table's list leaves out PROVIDER and COMMON, which ExpectReported
// puts in front, whereas the lists for the other two services are complete. A list left empty for
// a service named in `services` therefore means that the event arrives there without any
// parameters.
struct Expected {
    std::string name;
    unsigned services;
    /// The table's columns after the common ones.
    Columns table;
    /// All texts.
    Columns sessions;
    // Checked as texts, like the sessions list, so a kind written here would have no effect.
    Columns attribution;
    /// Columns named after what the event carries, such as the spots of a tray.
    bool openTable = false;
};

// Rows are found by name and the first match is taken, so a second row of the same name would
// never be used. Many rows name SESSIONS but give no sessions list: LevelWon brings its whole
// level record to the table, yet must reach the sessions service bare. Unlisted parameters make
// the check fail, so an event that gains a parameter needs its row extended, at the position where
// the parameter is recorded.
const Expected CATALOGUE[] = {
    // The level and the board
    {"LevelStart", TABLE | SESSIONS, Join({LEVEL, UNLIMITED}), {{"parameter_currentlevel"}}},
    {"LevelFirstMove", TABLE | SESSIONS, Join({LEVEL, UNLIMITED})},
    {"LevelFailed", TABLE | SESSIONS, Join({LEVEL, UNLIMITED})},
    {"LevelQuit", TABLE | SESSIONS, Join({LEVEL, UNLIMITED, {{"parameter_quittype"}}})},
    {"LevelContinued", TABLE | SESSIONS, Join({LEVEL, UNLIMITED})},
    {"LevelWon", TABLE | SESSIONS, Join({LEVEL, UNLIMITED, {{"parameter_stars", Int}}})},
    {"FinalScoreTally",
     TABLE | SESSIONS,
     Join({LEVEL, {{"parameter_actual_stars", Int}, {"parameter_actual_scores", Int}}}),
     {{"parameter_actual_stars"}, {"parameter_actual_scores"}}},
    {"BoardShuffle", TABLE | SESSIONS, Join({PREVIOUS_PLAY, DIFFICULTY, GOAL_PROGRESS}), {{"parameter_currentlevel"}}},
    {"SuperSpecialUsed",
     TABLE | SESSIONS,
     Join({PREVIOUS_PLAY, DIFFICULTY, GOAL_PROGRESS, SPECIAL_PAIR}),
     {{"parameter_currentlevel"}}},
    {"CompletedLevel1", TABLE | SESSIONS},
    {"initial_scene", TABLE | SESSIONS, {{"parameter_initial_scene"}}, {{"parameter_initial_scene"}}},
    {"LevelMoreMovesPopupShown", TABLE | SESSIONS, Join({LEVEL, {{"parameter_popup_name"}}})},
    {"LevelMoreMovesPopupClicked", TABLE | SESSIONS,
     Join({LEVEL, {{"parameter_popup_name"}, {"parameter_popup_option"}}})},
    {"map_scrolled_ahead", TABLE | SESSIONS},
    {"map_scrolled_back", TABLE | SESSIONS},

    // Boosters, popups and settings
    {"BoosterUsed", TABLE | SESSIONS,
     Join({{{"parameter_level_type"}, {"parameter_booster_type"}},
           BOOSTERS_USED,
           PRE_LEVEL_BOOSTERS_USED,
           GOAL_PROGRESS,
           UNLIMITED})},
    {"BoosterClaimed", TABLE | SESSIONS,
     Join({{{"parameter_booster_claim_source"}},
           BOOSTERS_CLAIMED,
           {{"parameter_booster_type"}},
           Optional(GOAL_PROGRESS),
           {{"parameter_previous_booster_claim_level", Int}},
           UNLIMITED}),
     Join({{{"parameter_booster_claim_source"}, {"parameter_booster_type"}},
           Optional(GOAL_PROGRESS),
           {{"parameter_previous_booster_claim_level"}}})},
    {"UnlimitedBoosterClaimed", TABLE | SESSIONS,
     Join({{{"parameter_booster_claim_source"},
            {"parameter_booster_type"},
            {"parameter_previous_booster_claim_level", Int}},
           Optional(UNLIMITED)}),
     Join({{{"parameter_booster_claim_source"}, {"parameter_booster_type"}, {"parameter_previous_booster_claim_level"}},
           Optional(UNLIMITED)})},
    {"PopupShown", TABLE | SESSIONS, {{"parameter_popup_name"}, Sometimes({"parameter_booster_type"})}},
    {"PopupClicked",
     TABLE | SESSIONS,
     {{"parameter_popup_name"}, {"parameter_popup_option"}, Sometimes({"parameter_booster_type"})}},
    {"EnteredPauseSettings", TABLE | SESSIONS},
    {"EnteredSagaSettings", TABLE | SESSIONS},
    {"SettingSelected",
     TABLE | SESSIONS,
     {{"parameter_settingselection"}, Sometimes({"parameter_settingselectionvalue"})},
     {{"parameter_settingselection"}, Sometimes({"parameter_settingselectionvalue"})}},
    {"MoreGames", TABLE | SESSIONS, {{"parameter_source"}}},

    // Ads and rewarded videos. The ad library's records bring their own names.
    {"Ad",
     TABLE,
     {{"parameter_adnet"}, {"parameter_tier"}, {"parameter_placementid"}, {"parameter_clicked"}},
     {},
     {},
     true},
    {"Banner", TABLE, {{"parameter_adnet"}, {"parameter_tier"}, {"parameter_placementid"}, {"parameter_clicked"}}},
    {"Rewarded",
     TABLE,
     {{"parameter_adnet"}, {"parameter_tier"}, {"parameter_placementid"}, {"parameter_clicked"}},
     {},
     {},
     true},
    {"af_ad_view",
     ATTRIBUTION,
     {},
     {},
     {{"af_adrev_ad_type"}, {"placement_id"}, {"af_currency"}, {"af_revenue"}, {"revenue_source"}, {"revenue_pv2"}}},
    {"af_ad_click", ATTRIBUTION, {}, {}, {{"af_adrev_ad_type"}, {"placement_id"}}},
    {"AdShown", TABLE, {{"parameter_connectionType"}}},
    {"AdClick", TABLE, {{"parameter_AdSource"}, {"parameter_AdNet"}, {"parameter_Placement"}}},
    {"InterstitialAdImpression", TABLE | SESSIONS},
    {"AdAfterGameStart", TABLE, {{"last_3_networks"}}},
    {"HouseBannerClicked", TABLE},
    {"NativeAd_Impression", TABLE},
    {"NativeAd_Click", TABLE},
    {"BadAd", TABLE | SESSIONS, {{"CachedAdInfo"}}},
    {"InterstitialRequested",
     TABLE | SESSIONS,
     {{"parameter_interstitial_entry_point"}, Sometimes({"parameter_ad_elapsed_time", Float})},
     {{"parameter_interstitial_entry_point"}, Sometimes({"parameter_ad_elapsed_time"})}},
    {"RVRequested", TABLE | SESSIONS, VideoColumns("parameter_", false), VideoColumns("", false)},
    {"RVStarted", TABLE | SESSIONS, VideoColumns("parameter_", true), VideoColumns("", false)},
    {"RVCompleted", TABLE | SESSIONS, VideoColumns("parameter_", false), VideoColumns("", false)},
    {"RVRewarded", TABLE | SESSIONS, VideoColumns("parameter_", false), VideoColumns("", false)},
    {"RVSkipped", TABLE | SESSIONS, VideoColumns("parameter_", false), VideoColumns("", false)},
    {"RVFailed", TABLE | SESSIONS, VideoColumns("parameter_", false, true), VideoColumns("", false, true)},
    {"RVClicked", TABLE | SESSIONS, VideoColumns("parameter_", false), VideoColumns("", false)},

    // The app around the game
    {"Start", TABLE | SESSIONS, {{"parameter_games"}, {"parameter_nogames"}}, {{"Games"}}},
    {"load_save_failed", TABLE, {{"parameter_load_save_fail_type"}, {"parameter_load_save_fail_desc"}}},
    {"LaunchSource", TABLE | SESSIONS, {{"parameter_launch_source"}}},
    {"Comeback_Notification", TABLE, {{"parameter_CBNotification", Int}}},
    {"FirebaseRemoteConfigInitFail", TABLE, {{"FirebaseRemoteConfigError"}}},
    {"SurveyPrompt", TABLE | SESSIONS},
    {"SurveyYes", TABLE | SESSIONS},
    {"SurveyNo", TABLE | SESSIONS},
    {"NewUpdatePrompt_Show", TABLE | SESSIONS},
    {"NewUpdatePrompt_Confirm", TABLE | SESSIONS},
    {"AdUserTrackingPrePrompt", TABLE | SESSIONS},
    {"AdUserTrackingPreClick", TABLE | SESSIONS},
    {"AdUserTrackingPromptComplete", TABLE | SESSIONS},
    {"RateMessageShown", TABLE | SESSIONS},
    {"NoRate", TABLE | SESSIONS},
    {"Rated", TABLE | SESSIONS},
    {"Remind", TABLE | SESSIONS},
    {"CCPAConfirm", TABLE | SESSIONS},
    {"gdpr_confirm", TABLE | SESSIONS, {{"parameter_gdpr_declinefirst"}}},
    {"CCPADataRequest", TABLE | SESSIONS},
    {"gdpr_portability_submit", TABLE | SESSIONS},
    {"CCPAStatusChange", TABLE | SESSIONS, {{"data_rights"}}, {{"data_rights"}}},
    {"CP_Tray_Impression", TABLE | SESSIONS, {{"parameter_cp_animation"}}, {{"parameter_cp_animation"}}, {}, true},
    {"CP_Results_Tray_Impression",
     TABLE | SESSIONS,
     {{"parameter_cp_animation"}},
     {{"parameter_cp_animation"}},
     {},
     true},
    {"CP_Tray_Click",
     TABLE | SESSIONS,
     {{"parameter_placementtag"}, {"parameter_appname"}},
     {{"parameter_placementtag"}, {"parameter_appname"}}},
    {"CP_Results_Tray_Click",
     TABLE | SESSIONS,
     {{"parameter_placementtag"}, {"parameter_appname"}},
     {{"parameter_placementtag"}, {"parameter_appname"}}},
    {"CP_Prompt", TABLE | SESSIONS, {{"parameter_appname"}}, {{"parameter_appname"}}},
    {"CP_Prompt_TryNow", TABLE | SESSIONS, {{"parameter_appname"}}, {{"parameter_appname"}}},
    {"TrayScroll", TABLE | SESSIONS},
};

// Float and Int exclude each other: a number that counts as an integer fails a Float column, and a
// fraction fails an Int column. A number sent as text, such as "5", passes as Text alone.
bool HasKind(const Json& argValue, Kind argKind) {
    switch (argKind) {
        case Text:
            return argValue.isString();
        case Int:
            return argValue.isInteger();
        case Float:
            return argValue.isNumber() && !argValue.isInteger();
    }
    // Reached only by a value that is none of the three kinds, which then matches nothing.
    return false;
}

/// Checks one record's parameters, and that the listed ones come in the order of the lists; the names of those that
/// are not listed are added to `argUnlisted`.
void ExpectColumns(const std::string& argWhat, const Json& argRecord, std::initializer_list<const Columns*> argLists,
                   bool argAllTexts, std::set<std::string>& argUnlisted) {
    // Two views of the same lists. The set holds all the names that may appear and answers whether
    // a recorded key is known; the vector collects only the names this record really has, in list
    // order, so that missing optional columns do not disturb the comparison of the order.
    std::set<std::string> listed;
    std::vector<std::string> listedOrder;
    for (const Columns* list : argLists) {
        for (const Column& column : *list) {
            listed.insert(column.name);
            // A null value is treated as a missing column. That is fine for an optional one and
            // fails for one that must always be there.
            const Json& value = argRecord.Get(column.name);
            if (value.isNull()) {
                EXPECT_FALSE(column.always) << argWhat << " lacks " << column.name;
            } else {
                // The name joins the order even if its kind turns out wrong, so a wrong type is
                // reported once and does not also show up as a wrong order.
                listedOrder.push_back(column.name);
                EXPECT_TRUE(HasKind(value, argAllTexts ? Text : column.kind))
                    << argWhat << ": " << column.name << " is " << value.ToString();
            }
        }
    }
    // The record is walked in its own order. Unknown keys are left out of this sequence, so an
    // extra parameter in the middle is reported as unlisted and does not make the known ones look
    // misplaced.
    std::vector<std::string> recordedOrder;
    for (const auto& [key, value] : argRecord.AsObject()) {
        if (!listed.contains(key)) {
            // Only collected here, not failed, because the caller may accept some of them for an
            // event with an open table.
            argUnlisted.insert(key);
        } else {
            recordedOrder.push_back(key);
        }
    }
    // Finds the first place where the two sequences part, for a message shorter than two long
    // lists. With a, c, b recorded and a, b, c listed it stops at the second place and says "c
    // where b belongs". If one sequence ends first, its iterator is at the end and must not be
    // read, hence the "nothing".
    const auto [recorded, expected] = std::ranges::mismatch(recordedOrder, listedOrder);
    EXPECT_EQ(recordedOrder, listedOrder)
        << argWhat << ": " << (recorded == recordedOrder.end() ? "nothing" : *recorded) << " where "
        << (expected == listedOrder.end() ? "nothing" : *expected) << " belongs";
}

// Fixture with the shared steps of the tests below. The readers are static and look at whatever
// the services have recorded up to the moment of the call, so a test has to play everything an
// expectation needs before it asks. Boot is for tests that need the app's start; the others go
// straight to Play.
class EventCatalogue : public GameTest {
protected:
    using Designation = KRTUserDataRightsFlagHandler::UserDataRightsDesignation;

    /// Neither the scenario nor the test fails on such errors.
    void ExpectError(const std::string& argText) {
        // The error has to be allowed twice, once in the test's own log and once in the running
        // scenario. Call this before playing the steps that raise it.
        log.ExpectError(argText);
        Play(Format(R"(allow-error "{0}")", argText));
    }

    /// Starts from the boot, which also starts the remote services. A Californian has already consented; a European
    /// declines at first, then accepts.
    void Boot(Designation argDesignation = Designation::CCPA) {
        // Scene, consent and scripted taps are all set up first, as Start at the end sets the run
        // going.
        scenario.scenes = {"scenes/boot"};
        if (argDesignation == Designation::CCPA) {
            // Consent is given straight to the flag handler instead of being tapped. The
            // designation is assigned before the approval, so that the approval is made with it in
            // force.
            KRTUserDataRightsFlagHandler& rights = *KRTUserDataRightsFlagHandler::instance();
            rights.currentUserDataRightsDesignation = argDesignation;
            rights.UserConsentApproved();
        } else {
            // These taps answer the consent screens during the boot. Declining first is what later
            // makes gdpr_confirm report parameter_gdpr_declinefirst as "yes".
            Play("tap Decline\ntap GoBack\ntap Accept");
        }
        Start();
    }

    /// The events recorded by a service under that name, oldest first.
    static std::vector<Json> Recorded(Service argService, const std::string& argName) {
        std::vector<Json> records;
        // The table's events have their own reader in the base fixture; the other two services
        // keep logs that are read below.
        if (argService == TABLE) {
            return Reported(argName);
        }
        // Anything that is not SESSIONS falls through to the attribution log, so a new service
        // would need its own case here.
        const TelemetryLog& log =
            argService == SESSIONS ? platform::SessionAnalyticsSdk::LOG : platform::AttributionSdk::LOG;
        // Only the parameters are returned, since the name is already known from the filter. An
        // event that was never sent gives an empty vector, not an error.
        for (const Json& event : log.Read("event")) {
            if (event.Get("name").StringOr() == argName) {
                records.push_back(event.Get("params"));
            }
        }
        return records;
    }

    /// Each event went to its services, and only to them, with its parameters of their types.
    static void ExpectReported(std::initializer_list<std::string_view> argNames) {
        // An ASSERT leaves only this function, so a name missing from the catalogue skips the
        // names after it while the calling test goes on with its other expectations.
        for (const std::string_view name : argNames) {
            const auto expected = std::ranges::find(CATALOGUE, name, &Expected::name);
            ASSERT_NE(expected, std::end(CATALOGUE)) << name;
            // All three services are visited, including those the row does not name, so an event
            // that strays to a wrong service is caught. Banner, for example, has TABLE alone: 1 &
            // 2 is 0, and a single record of it in the sessions log fails the test.
            for (const Service service : {TABLE, SESSIONS, ATTRIBUTION}) {
                const std::vector<Json> records = Recorded(service, expected->name);
                const std::string what = std::string(name) + " in service " + std::to_string(service);
                if (!(expected->services & service)) {
                    EXPECT_THAT(records, IsEmpty()) << what;
                    continue;
                }
                // At least one record is enough, and the number is not checked here. Tests that
                // care how often an event came compare the size or all the values.
                EXPECT_THAT(records, testing::Not(IsEmpty())) << what;
                for (const Json& record : records) {
                    // Fresh for each record, so that a stray key is blamed on the record that
                    // holds it.
                    std::set<std::string> unlisted;
                    if (service == TABLE) {
                        // The order of the three lists is the order demanded of the record: the
                        // service's own columns, then the game's common ones, then the event's.
                        ExpectColumns(what, record, {&PROVIDER, &COMMON, &expected->table}, false, unlisted);
                        // For a row with an open table, leftover keys are forgiven if they start
                        // with "parameter_"; any other unknown key still fails. For all other rows
                        // the condition is false throughout and nothing is erased.
                        std::erase_if(unlisted, [&](const std::string& argKey) {
                            return expected->openTable && argKey.starts_with("parameter_");
                        });
                    } else {
                        // These services get neither the provider's nor the common columns, so the
                        // event's own list must account for the whole record.
                        const Columns* own = service == SESSIONS ? &expected->sessions : &expected->attribution;
                        ExpectColumns(what, record, {own}, true, unlisted);
                    }
                    EXPECT_THAT(unlisted, IsEmpty()) << what;
                }
            }
        }
    }

    /// Texts as JSON, with null for none.
    static std::vector<std::string> Texts(std::initializer_list<const char*> argTexts) {
        std::vector<std::string> texts;
        for (const char* text : argTexts) {
            // Written the way Values returns them: Hammer becomes the text with its quotes, and a
            // null pointer becomes the bare word null, which is what a missing parameter looks
            // like.
            texts.push_back(text ? Json(text).ToString() : "null");
        }
        return texts;
    }

    /// One parameter of each of the events of that name, as JSON.
    static std::vector<std::string> Values(Service argService, const std::string& argName, const std::string& argKey) {
        std::vector<std::string> values;
        for (const Json& record : Recorded(argService, argName)) {
            // A record without the parameter still adds an entry, "null", so the results for two
            // parameters of one event line up index by index. Texts keep their quotes and numbers
            // have none, which lets a test tell "5" from 5.
            values.push_back(record.Get(argKey).ToString());
        }
        return values;
    }
};

// Wins a level, goes on to the next level's start dialog, closes it, and then uses the map's
// settings and scrolls the map both ways. The store page is set at the very start of the script,
// well before MoreGames is tapped.
TEST_F(EventCatalogue, AWonLevelAndTheMapAfterIt) {
    // The map's higher levels lie above: dragging down looks ahead.
    Play(R"(setting links.storePage https://store.lumara.invalid
wait 8
deal 1
play-hints
wait-for Results
wait 3
tap Results/Next
wait-for LevelStart
tap LevelStart/Close
wait 1
tap MapSettings
wait 1
tap Sound
tap MoreGames
wait 1
back
wait 1
drag 0.5 0.25 0.5 0.95
wait 2
drag 0.5 0.25 0.5 0.95
wait 2
drag 0.5 0.75 0.5 0.1
wait 2
drag 0.5 0.75 0.5 0.1
wait 2
)");
    // Each of these names is checked against the services in its row; the expectations after it
    // look at single values, in the order of the taps above.
    ExpectReported({"initial_scene", "Start", "LevelStart", "LevelFirstMove", "LevelWon", "CompletedLevel1",
                    "FinalScoreTally", "BoosterUsed", "PopupShown", "PopupClicked", "map_scrolled_ahead",
                    "map_scrolled_back", "EnteredSagaSettings", "SettingSelected", "MoreGames"});
    EXPECT_THAT(Values(SESSIONS, "SettingSelected", "parameter_settingselection"),
                ElementsAre(R"("Sound")", R"("More Games")"));
    // The tap on Sound switches it off and so carries the value "False". Opening More Games
    // changes no value, and the parameter is missing altogether, as its optional column allows.
    EXPECT_THAT(Values(TABLE, "SettingSelected", "parameter_settingselectionvalue"), ElementsAre(R"("False")", "null"));
    EXPECT_THAT(Values(TABLE, "MoreGames", "parameter_source"), ElementsAre(R"("Settings")"));
    // The dialog the script calls LevelStart is reported as LevelSelect. The map's settings do not
    // count as a popup here; they have their own event, EnteredSagaSettings.
    EXPECT_THAT(Values(TABLE, "PopupShown", "parameter_popup_name"), ElementsAre(R"("Results")", R"("LevelSelect")"));
    EXPECT_THAT(Values(TABLE, "PopupClicked", "parameter_popup_option"), ElementsAre(R"("Next")", R"("Close")"));
    // Flags are texts, and their spelling differs between events: "F" here, "True" for
    // parameter_nogames of Start.
    EXPECT_THAT(Values(TABLE, "LevelWon", "parameter_previously_won"), ElementsAre(R"("F")"));
    EXPECT_THAT(Values(TABLE, "Start", "parameter_nogames"), ElementsAre(R"("True")"));
    // The same event names its parameters differently for each service: the sessions service gets
    // the number of games as Games, without the prefix.
    EXPECT_THAT(Values(SESSIONS, "Start", "Games"), ElementsAre(R"("0")"));
    // FinalScoreTally takes LEVEL without UNLIMITED, so the duration must be missing even though
    // LevelWon of the same win carries it.
    EXPECT_THAT(Values(TABLE, "FinalScoreTally", "parameter_unlimited_pre_level_flyer_duration"), ElementsAre("null"));
}

// Loses a level, continues it by watching a video and loses it again, then replays and declines
// the next offer, replays once more, restarts from the pause menu and finally quits to the map.
// The ad parameters are written before the first wait.
TEST_F(EventCatalogue, ALostLevelContinuedByVideoReplayedAndQuit) {
    // Interstitials may follow a video at once, so that each replay asks for one.
    Play(R"(file ad-params.json '{"minAdTimeAfterRV": 0}'
wait 8
deal 14
moves 1
play-hints 1
wait-for ContinueOffer
tap MoreMoves
wait-gone ContinueOffer
wait 3
moves 1
play-hints 1
wait-for LevelFailed
tap Replay
wait 6
moves 1
play-hints 1
wait-for ContinueOffer
tap Decline
wait-for LevelFailed
tap Replay
wait 6
back
wait 1
tap Settings/Replay
tap LevelStart/Play
wait 6
back
wait 1
tap QuitToMap
wait 3
)");
    ExpectReported({"LevelMoreMovesPopupShown", "LevelMoreMovesPopupClicked", "RVRequested", "RVStarted", "RVCompleted",
                    "RVRewarded", "LevelContinued", "LevelFailed", "LevelQuit", "EnteredPauseSettings",
                    "InterstitialRequested", "InterstitialAdImpression", "AdShown", "Ad", "Banner", "Rewarded",
                    "af_ad_view"});
    // Restarting from the pause menu counts as quitting the level just as leaving for the map
    // does; only the type tells them apart.
    EXPECT_THAT(Values(TABLE, "LevelQuit", "parameter_quittype"), ElementsAre(R"("Replay")", R"("SagaMap")"));
    // Each continue-offer click follows the popup's own click event.
    EXPECT_THAT(Values(SESSIONS, "LevelMoreMovesPopupClicked", "parameter_popup_option"), ElementsAre("null", "null"));
    // The table gets the answer that the sessions service above lacks, because this event's row
    // has no sessions list.
    EXPECT_THAT(Values(TABLE, "LevelMoreMovesPopupClicked", "parameter_popup_option"),
                ElementsAre(R"("WatchAd")", R"("No")"));
    // The five entries follow the taps MoreMoves, Replay, Decline, Replay and Play. The buttons of
    // the pause menu add none, as they are reported through LevelQuit.
    EXPECT_THAT(Values(TABLE, "PopupClicked", "parameter_popup_option"),
                ElementsAre(R"("WatchAd")", R"("Replay")", R"("No")", R"("Replay")", R"("Play")"));
    EXPECT_THAT(Values(TABLE, "PopupShown", "parameter_popup_name"),
                ElementsAre(R"("RVMoreMoves")", R"("LevelFailed")", R"("RVMoreMoves")", R"("LevelFailed")",
                            R"("LevelSelect")", R"("SagaPrizeBox")"));
    // Only the video's start keeps the numbers of its values.
    EXPECT_THAT(Values(TABLE, "RVStarted", "parameter_Gained_Reward"), ElementsAre("5"));
    EXPECT_THAT(Values(TABLE, "RVRewarded", "parameter_Gained_Reward"), ElementsAre(R"("5")"));
    EXPECT_THAT(Values(TABLE, "LevelContinued", "parameter_RV_Watched"), ElementsAre("1"));
    // The first request of a run has no earlier one to count from.
    EXPECT_THAT(Values(TABLE, "InterstitialRequested", "parameter_interstitial_entry_point"),
                ElementsAre(R"("NewGame")", R"("Replay")", R"("Replay")", R"("Replay")"));
    const std::vector<std::string> elapsed = Values(SESSIONS, "InterstitialRequested", "parameter_ad_elapsed_time");
    // Stops the test if a request is missing, since the lines below index into the vector and
    // would otherwise read past its end.
    ASSERT_EQ(elapsed.size(), 4);
    EXPECT_EQ(elapsed[0], "null");
    // The sessions service gets the table's seconds as text.
    const Json seconds = Recorded(TABLE, "InterstitialRequested").at(1).Get("parameter_ad_elapsed_time");
    // Both sides go through the game's own conversion to text, so the test needs no fixed number
    // of seconds and still notices if the two services were given different times.
    EXPECT_EQ(elapsed[1], Json(KRTParamToText(seconds)).ToString());
}

// Gathers the ways to use and to claim boosters in one long run, so each list of expected values
// below is a history of that run. Adding a step to the script shifts the later entries of several
// lists at once.
TEST_F(EventCatalogue, BoostersFromTheBarPrizeBoxesVideosAndTheStreak) {
    // A prize-box line names a source and two prizes, and a negative amount stands for minutes
    // without limit. HAMMER 3 with PRE_BOMB -60 thus yields a BoosterClaimed with three hammers
    // and an UnlimitedBoosterClaimed for the bomb with 60 minutes.
    Play(R"(wait 8
deal 40
wait 4
booster HAMMER
tap-cell 4 4
settle
board RY------- GB-------
stock SHUFFLE 1
tap Shuffle
tap Confirm
settle
board ......... ......... ......... ......... ...**.... ......... ......... ......... .........
swap 3 4 4 4
settle
prize-box StarMeter HAMMER 3 PRE_BOMB -60
wait 1
tap Claim
wait-gone PrizeBox/Panel
prize-box SagaMapLevel SHUFFLE 2 PRE_ARROW -30
tap Double
wait-gone PrizeBox/Panel
streak-chest 3
wait 4
moves 1
play-hints 1
wait-for ContinueOffer
tap Decline
wait-for LevelFailed
stock PRE_BOMB 0
tap PreBomb
wait-for Watch
tap Watch
wait-gone BoosterRefill
wait 3
tap Home
wait 4
reach-level 31
tap "31"
wait-for WinStreakIntroduction
tap Continue
tap Play
win-three-stars
wait-for WinStreakMeter
wait-for Results
wait 6
tap Next
tap LevelStart/Play
wait 6
back
tap QuitToMap
wait-gone Settings
wait-for QuitLevel
wait 1
back
wait-gone QuitLevel
moves 1
play-hints 1
wait-for ContinueOffer
tap Decline
wait-for WinStreakWarning
tap WinStreakWarning/Decline
wait-for LevelFailed
)");
    ExpectReported({"BoardShuffle", "SuperSpecialUsed", "BoosterUsed", "BoosterClaimed", "UnlimitedBoosterClaimed",
                    "PopupShown", "PopupClicked"});
    // The entries line up with the counts checked next. The second is the hammer, the only one
    // with parameter_hammer_used at 1. The fourth and fifth name the unlimited bomb and have a
    // bomb count of 1, and the fifth alone adds the flyer from the win streak.
    EXPECT_EQ(Values(TABLE, "BoosterUsed", "parameter_booster_type"),
              Texts({"", "Hammer", "Shuffle", "UnlimitedPreLevelArrow, UnlimitedPreLevelBomb",
                     "UnlimitedPreLevelArrow, UnlimitedPreLevelBomb, WinStreakPreLevelFlyer"}));
    EXPECT_THAT(Values(TABLE, "BoosterUsed", "parameter_hammer_used"), ElementsAre("0", "1", "0", "0", "0"));
    EXPECT_THAT(Values(TABLE, "BoosterUsed", "parameter_pre_level_bomb_used"), ElementsAre("0", "0", "0", "1", "1"));
    EXPECT_THAT(Values(TABLE, "BoosterUsed", "parameter_pre_level_flyer_used"), ElementsAre("0", "0", "0", "0", "1"));
    // The board puts two special pieces side by side and the swap joins them, so a single event
    // counts 2 instead of two events counting 1.
    EXPECT_THAT(Values(TABLE, "SuperSpecialUsed", "parameter_rainbow_used"), ElementsAre("2"));
    // The second prize box is doubled by a video and so appears twice, as Saga and as RVDouble,
    // each with its own Shuffle. RVRefill comes from the video watched after the bombs ran out.
    EXPECT_EQ(Values(TABLE, "BoosterClaimed", "parameter_booster_claim_source"),
              Texts({"StarMeter", "Saga", "RVDouble", "RVRefill"}));
    EXPECT_EQ(Values(TABLE, "BoosterClaimed", "parameter_booster_type"),
              Texts({"Hammer", "Shuffle", "Shuffle", "PreLevelBomb"}));
    EXPECT_THAT(Values(TABLE, "BoosterClaimed", "parameter_hammer_claimed"), ElementsAre("3", "0", "0", "0"));
    // The streak chest gives an unlimited flyer only, so WinStreak appears here and not among the
    // sources of BoosterClaimed.
    EXPECT_EQ(Values(TABLE, "UnlimitedBoosterClaimed", "parameter_booster_claim_source"),
              Texts({"StarMeter", "Saga", "RVDouble", "WinStreak"}));
    EXPECT_EQ(
        Values(TABLE, "UnlimitedBoosterClaimed", "parameter_booster_type"),
        Texts({"UnlimitedPreLevelBomb", "UnlimitedPreLevelArrow", "UnlimitedPreLevelArrow", "WinStreakPreLevelFlyer"}));
    // The table gets the inventory's minutes; the sessions service the box's, under the same name.
    EXPECT_EQ(Values(TABLE, "UnlimitedBoosterClaimed", "parameter_unlimited_pre_level_bomb_duration"),
              Texts({"60.00", "60.00", "60.00", nullptr}));
    // The first box holds the 60 minutes of bombs. The next two claims are for the arrow, so their
    // own bomb minutes are 0 while the inventory in the table still has 60.00. The streak's claim
    // has no such parameter in either service.
    EXPECT_EQ(Values(SESSIONS, "UnlimitedBoosterClaimed", "parameter_unlimited_pre_level_bomb_duration"),
              Texts({"60", "0", "0", nullptr}));
    // Neither prize box is reported as shown in this run, although both appear among the clicks
    // below.
    EXPECT_EQ(Values(TABLE, "PopupShown", "parameter_popup_name"),
              Texts({"ShuffleBooster", "RVMoreMoves", "LevelFailed", "BoosterRefill", "LevelSelect", "WinStreakFTUE",
                     "Results", "LevelSelect", "LevelQuitVerification", "RVMoreMoves", "WinStreakEnd", "LevelFailed"}));
    // One entry for each popup above, null where no booster is named. Only the refill popup names
    // its booster when shown; ShuffleBooster does so only when clicked.
    EXPECT_EQ(Values(TABLE, "PopupShown", "parameter_booster_type"),
              Texts({nullptr, nullptr, nullptr, "PreLevelBomb", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr}));
    // Thirteen clicks against twelve popups shown: the two prize boxes are clicked without being
    // listed as shown, and the second LevelFailed is shown but never answered.
    EXPECT_EQ(Values(TABLE, "PopupClicked", "parameter_popup_name"),
              Texts({"ShuffleBooster", "StarMeterPrizeBox", "SagaPrizeBox", "RVMoreMoves", "BoosterRefill",
                     "LevelFailed", "WinStreakFTUE", "LevelSelect", "Results", "LevelSelect", "LevelQuitVerification",
                     "RVMoreMoves", "WinStreakEnd"}));
    // Pairs up with the names above by position: the third is SagaPrizeBox with WatchAd, from the
    // tap on Double, and the eleventh is LevelQuitVerification with Close, from leaving it by the
    // back button.
    EXPECT_EQ(Values(TABLE, "PopupClicked", "parameter_popup_option"),
              Texts({"Shuffle", "Claim", "WatchAd", "No", "WatchAd", "SagaMap", "Close", "Play", "Next", "Play",
                     "Close", "No", "No"}));
    EXPECT_EQ(Values(TABLE, "PopupClicked", "parameter_booster_type"),
              Texts({"Shuffle", nullptr, nullptr, nullptr, "PreLevelBomb", nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr}));
}

TEST_F(EventCatalogue, AdsThatAreClickedSkippedOrMissing) {
    // The script is split in two because the interstitial between the halves is triggered from C++
    // and has to fall after the banner was clicked and the level begun.
    Play(R"(wait 8
deal 14
tap PlaceholderBanner/Banner
wait 1
play-hints 1)");
    // The game asks for interstitials only between levels, so the ad library is made to show one now.
    KRTAdManager::instance()->onLogAdImpression.Trigger();
    // The first video is clicked and then closed early, which earns no reward. After that, ads are
    // made unavailable and the same offer is tapped again, so that the second attempt fails for
    // want of an ad.
    Play(R"(moves 1
play-hints 1
wait-for ContinueOffer
tap MoreMoves
wait-for PlaceholderVideo
tap PlaceholderVideo/Picture
wait 1
tap PlaceholderVideo/Close
wait-for MessageBox
tap Button1
wait-gone MessageBox
setting ads.fill false
tap MoreMoves
wait-for MessageBox
tap Button1
wait-gone MessageBox
resize 600x960
wait 1
)");
    ExpectReported({"AdClick", "af_ad_click", "RVClicked", "RVSkipped", "RVFailed", "AdAfterGameStart"});
    // The banner's and the video's clicks, each also in the ad library's next record of its kind. Popups leave the
    // banner in place, so the resize ends the one that was clicked.
    EXPECT_THAT(Values(TABLE, "AdClick", "parameter_AdNet"), ElementsAre(R"("Placeholder")", R"("Placeholder")"));
    EXPECT_THAT(Values(ATTRIBUTION, "af_ad_click", "af_adrev_ad_type"), ElementsAre(R"("RWD")", R"("BAN")"));
    EXPECT_THAT(Values(TABLE, "Banner", "parameter_clicked"), ElementsAre(R"("N")", R"("Y")"));
    // The sessions service gets the video's values under their bare names, as VideoColumns builds
    // them for it.
    EXPECT_THAT(Values(SESSIONS, "RVClicked", "Entry_Point"), ElementsAre(R"("RVMoreMoves")"));
    EXPECT_THAT(Values(SESSIONS, "RVFailed", "Failed_Reason"), ElementsAre(R"("Tiers: Standard failed.")"));
    EXPECT_THAT(Values(TABLE, "AdAfterGameStart", "last_3_networks"),
                ElementsAre(R"("Placeholder,Placeholder,Placeholder")"));
    // The offer is shown once and stays open behind the two error messages, while the clicks below
    // list it twice.
    EXPECT_THAT(Values(TABLE, "PopupShown", "parameter_popup_name"),
                ElementsAre(R"("RVMoreMoves")", R"("RewardNotEarnedError")", R"("NoAdShownError")"));
    EXPECT_THAT(
        Values(TABLE, "PopupClicked", "parameter_popup_name"),
        ElementsAre(R"("RVMoreMoves")", R"("RewardNotEarnedError")", R"("RVMoreMoves")", R"("NoAdShownError")"));
}

// Needs the real boot, since several of these events belong to the app's start. The script
// restarts the app repeatedly because the remote settings, the launch extras and the saved files
// each take effect in a later run.
TEST_F(EventCatalogue, TheAppsLifeAroundTheGame) {
    Boot();
    Play("wait 8");
    LumAppManager::gameInstance()->LaunchSource("Shortcut");
    // This game raises none of these, but they reach their services when they are.
    const auto& tracking = *LumAppManager::gameInstance()->userTrackingPopup;
    tracking.onPrePopupShown.Trigger();
    tracking.onPrePopupClicked.Trigger();
    tracking.onPopupComplete.Trigger();
    KRTAdManager::instance()->HandleInternalBannerAdClicked({});
    KRTAdManager::instance()->onLogNativeAdImpression.Trigger();
    KRTAdManager::instance()->onLogNativeAdClick.Trigger();
    KRTAnalyticsManager::Log<LumAnalyticsEvents::BadAd>();

    // Switched off remotely, remote configuration fails to start from the next run on.
    ExpectError("Failed to obtain Firebase Remote Config instance");
    // Two restarts are needed: the changed parameter is picked up in the first new run and acted
    // on in the one after it.
    Play(R"(file ad-params.json '{"firebaseRemoteConfig": false}'
restart
wait 8
restart
wait 8)");
    // Set before the restart, as it belongs to how the app is launched. The day is a JSON number
    // and must arrive in the table as the integer 2.
    Device::facts().launchExtras["data"] = R"({"comeBackNotificationDay": 2})";
    Play("restart\nwait 8\npause\nresume\nwait 1");
    // Both files are damaged, so that no intact copy is left to fall back on.
    for (const char* file : {"files/KRTPlayerPrefsA.txt", "files/KRTPlayerPrefsB.txt"}) {
        Files::Write(data.Path(file), "damaged");
    }
    // Damaged files are a warning, not an error, yet telemetry hears of them.
    Play("kill\nwait 8");

    ExpectReported({"HouseBannerClicked", "LaunchSource", "AdUserTrackingPrePrompt", "AdUserTrackingPreClick",
                    "AdUserTrackingPromptComplete", "NativeAd_Impression", "NativeAd_Click", "BadAd",
                    "FirebaseRemoteConfigInitFail", "Comeback_Notification", "load_save_failed"});
    EXPECT_THAT(Values(TABLE, "LaunchSource", "parameter_launch_source"), ElementsAre(R"("Shortcut")"));
    EXPECT_THAT(Values(TABLE, "Comeback_Notification", "parameter_CBNotification"), ElementsAre("2"));
    // The failure may be reported by more than one run, so its number is left open. Each would
    // also accept an empty list, but ExpectReported above has already required at least one
    // record.
    EXPECT_THAT(Values(TABLE, "FirebaseRemoteConfigInitFail", "FirebaseRemoteConfigError"),
                testing::Each(R"("[Firebase] Failed to obtain Firebase Remote Config instance.")"));
    // One decryption failure for each of the two damaged files, followed by the report that no
    // saved file was found.
    EXPECT_THAT(Values(TABLE, "load_save_failed", "parameter_load_save_fail_type"),
                ElementsAre(R"("FileDecryptionFail")", R"("FileDecryptionFail")", R"("SavedFileNotFound")"));
}

TEST_F(EventCatalogue, PromptsForAReturningPlayer) {
    Boot();
    // Each run shows one prompt over the results of a won level: the survey first, then the rater.
    const auto winAndAnswer = [this](const std::string& argAnswer) {
        // Starts a new run each time, so that a prompt can appear again. The message box lies over
        // the results and has to be gone before Results/Next is tapped.
        Play("restart\ndeal 1\nplay-hints\nwait-for Results\nwait-for MessageBox\n" + argAnswer +
             "\nwait-gone MessageBox\ntap Results/Next\nwait 3");
    };
    Play(R"(file ad-params.json '{"surveyUrl": "https://survey.invalid"}'
days 3)");
    // Five answers are given in this test, two to the survey and three to the rater, which is what
    // the sizes at the end count. The days skipped between them decide which prompt is due, so
    // changing one shifts the prompts after it.
    winAndAnswer("tap Button1");
    winAndAnswer("tap Button1");
    Play("days 3");
    winAndAnswer("tap Button2");
    Play("days 1");
    // The store's link does not open on this computer, and the game says so.
    winAndAnswer("tap Button2\nwait-for \"Page Not Opened\"\ntap Button1");
    // A year after its last question the rater starts its days again.
    Play("days 365\nrestart\ndeal 1\nplay-hints\nwait-for Results\nwait 2\nexpect-no MessageBox\ndays 3");
    winAndAnswer("tap Checkbox\ntap Button1");
    // This prompt depends on a version number, not on a won level, and shows right after the
    // restart.
    Play(R"(file ad-params.json '{"UpdatePromptVersionNumber": 9000}'
restart
wait-for MessageBox
tap Button2
wait 8)");

    ExpectReported({"SurveyPrompt", "SurveyYes", "SurveyNo", "RateMessageShown", "Remind", "NoRate", "Rated",
                    "NewUpdatePrompt_Show", "NewUpdatePrompt_Confirm"});
    // Exact numbers, because ExpectReported would be content with one prompt and would not notice
    // an extra one.
    EXPECT_THAT(Recorded(TABLE, "SurveyPrompt"), testing::SizeIs(2));
    EXPECT_THAT(Recorded(TABLE, "RateMessageShown"), testing::SizeIs(3));
}

// The map's tray and the burst are last clicked on a computer that opens no store page, and each says so.
TEST_F(EventCatalogue, CrossPromotionTraysAndItsBurst) {
    // Links still open for the first click, on the results' tray. They are refused only after the
    // map's tray was dragged, so the two clicks that follow each have to bring up the message. The
    // skipped days and the restart bring on the prompt.
    Play(WIN_WITH_PROMOTIONS + std::string(R"(tap "Word Garden"
wait 1
tap Results/Next
wait-for LevelStart
tap LevelStart/Close
wait 2
drag "Bubble Bay" 0.05 0.93
wait 2
refuse-links
tap "Tile Tower"
wait-for "Page Not Opened"
tap Button1
wait 1
days 2
restart
wait-for "Moon Maze"
tap Button2
wait-for "Page Not Opened"
wait 8
)"));
    // The two impression events have open tables, as they add columns for what the trays hold; the
    // clicks must match their lists exactly.
    ExpectReported({"CP_Tray_Impression", "CP_Results_Tray_Impression", "CP_Tray_Click", "CP_Results_Tray_Click",
                    "CP_Prompt", "CP_Prompt_TryNow", "TrayScroll"});
}

// Adds a data-rights service answered within the test. BootWithRightsService has to run first in
// each test, since it fills in `rights`, which RequestMyData uses.
class DataRightsEvents : public EventCatalogue {
protected:
    /// Boots with a data-rights service that agrees to everything.
    void BootWithRightsService(Designation argDesignation) {
        const std::string site = "https://rights.invalid";
        Settings::Override("appIdentity.baseUrl", site);
        Settings::Override("dataRights.baseUrl", site);
        // One responder answers all requests and tells them apart by the address: a portability
        // request gets a claim code, anything else a token. It is installed before the boot,
        // because the boot already starts the remote services.
        Http::SetResponder([](const HttpRequest& argRequest) -> HttpResponse {
            if (argRequest.url.find("/portability") != std::string::npos) {
                return {.status = 200, .body = R"({"claimCode": "C0DE"})"};
            }
            return {.status = 200, .body = R"({"token": "T", "expiresAt": "2030-01-01T00:00:00Z"})"};
        });
        Boot(argDesignation);
        Play("wait 8");
        // Taken once the boot has played for a while, not when the fixture is created.
        rights = WBNUserDataRightsManager::wbnInstance();
    }

    void RequestMyData() {
        // Starts the flow directly and lets it run a moment before the input field is looked up by
        // name. The text goes in before ConfirmCopy is tapped.
        rights->BeginPortabilityRequestFlow();
        Play("wait 1");
        Scene::Find("Input")->GetComponent<InputField>()->setText("copy");
        Play("tap ConfirmCopy\nwait 2");
    }

    Ref<WBNUserDataRightsManager> rights;
};

TEST_F(DataRightsEvents, CaliforniaConsentOptingOutAndAskingForTheData) {
    BootWithRightsService(Designation::CCPA);
    rights->ShowCaliforniaRightsPopup();
    Play("wait 1\ntap OptOut\ntap Done\nwait-for MessageBox\ntap Button1\nwait 1");
    RequestMyData();

    ExpectReported({"CCPAConfirm", "CCPAStatusChange", "CCPADataRequest"});
    EXPECT_THAT(Recorded(TABLE, "gdpr_confirm"), IsEmpty());
    // Read from the game's own state, so the test demands that both services agree with it and not
    // a fixed outcome. If the player is out, the sessions service must say CCPANoData and the
    // table CCPAOptOut.
    const bool optedOut = KRTUserDataRightsFlagHandler::instance()->CCPA_HasUserOptedOut();
    EXPECT_THAT(Values(SESSIONS, "CCPAStatusChange", "data_rights"),
                ElementsAre(optedOut ? R"("CCPANoData")" : R"("CCPAYesData")"));
    EXPECT_THAT(Values(TABLE, "CCPADataRequest", "parameter_data_rights"),
                ElementsAre(optedOut ? R"("CCPAOptOut")" : R"("CCPAOptIn")"));
}

TEST_F(DataRightsEvents, EuropeanConsentAndAskingForTheData) {
    // Has to be set before the boot, where the region's consent is asked for.
    Device::facts().locale = "en_DE";
    BootWithRightsService(Designation::GDPR);
    RequestMyData();

    ExpectReported({"gdpr_confirm", "gdpr_portability_submit"});
    // The counterpart to the Californian test: consent given under one law must not be reported as
    // the other's event.
    EXPECT_THAT(Recorded(TABLE, "CCPAConfirm"), IsEmpty());
    EXPECT_THAT(Values(TABLE, "gdpr_confirm", "parameter_gdpr_declinefirst"), ElementsAre(R"("yes")"));
    // This is the common column that each table row carries, so it shows the state at the time of
    // the request, after the player had declined and then accepted.
    EXPECT_THAT(Values(TABLE, "gdpr_portability_submit", "parameter_data_rights"), ElementsAre(R"("GDPRConsent")"));
}

}  // namespace
