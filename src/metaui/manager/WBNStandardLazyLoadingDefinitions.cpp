/*
 * Registers the asset type and hands each of its template references to a field visitor under a
 * fixed key.
 */
#include "metaui/manager/WBNStandardLazyLoadingDefinitions.h"

REGISTER_ASSET(WBNStandardLazyLoadingDefinitions);

// Each key is spelled exactly like its member. A new piece needs both the member in the header and
// a line here, because the visitor learns of a member only through its call.
void WBNStandardLazyLoadingDefinitions::Fields(FieldVisitor& argField) {
    argField("headerPath", headerPath);
    argField("defaultToolbarPath", defaultToolbarPath);
    argField("defaultPlayMenuPath", defaultPlayMenuPath);
    argField("messageBoxPath", messageBoxPath);
    argField("badgePath", badgePath);
    argField("resultsScreenPath", resultsScreenPath);
    argField("progressionBarPath", progressionBarPath);
    argField("levelUpPath", levelUpPath);
    argField("genderPickerPath", genderPickerPath);
    argField("avatarSelectorPath", avatarSelectorPath);
    argField("listViewPath", listViewPath);
    argField("youWinVictoryAnim", youWinVictoryAnim);
    argField("experienceVictoryAnim", experienceVictoryAnim);
    argField("hintBannerPath", hintBannerPath);
    argField("debugLogViewPath", debugLogViewPath);
    argField("toastSystem", toastSystem);
    argField("basicToastUi", basicToastUi);
    argField("weeklyEventsUIPath", weeklyEventsUIPath);
    argField("weeklyEventPlayfieldButtonPath", weeklyEventPlayfieldButtonPath);
    argField("weeklyEventNewEventPromptPath", weeklyEventNewEventPromptPath);
}
