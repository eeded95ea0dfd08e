/*
 * Binds the members of an A/B test asset to the field names they are authored under, for the asset
 * itself and for the bucket and collapse entries nested in it.
 */
#include "services/abtests/KRTABTestScriptableObject.h"

REGISTER_ASSET(KRTABTestScriptableObject);

// The two names may be left out and are then empty, while id and weight are marked Required.
void KRTABTestScriptableObject::Bucket::Fields(FieldVisitor& argField) {
    argField("id", id, Required);
    argField("weight", weight, Required);
    argField("name", name);
    argField("nameForAnalytics", nameForAnalytics);
}

void KRTABTestScriptableObject::CollapseConfig::Fields(FieldVisitor& argField) {
    argField("adParamValue", adParamValue, Required);
    argField("bucketToCollapseTo", bucketToCollapseTo, Required);
    argField("futureUsersOnly", futureUsersOnly);
    argField("collapseImmediately", collapseImmediately);
}

// Nothing at this level is Required: a field left out keeps its default from the header, such as
// All for targeting.
void KRTABTestScriptableObject::Fields(FieldVisitor& argField) {
    argField("testName", testName);
    argField("targetedUserTypes", targetedUserTypes);
    argField("targetedUserPlatforms", targetedUserPlatforms);
    argField("targetedUserDevices", targetedUserDevices);
    argField("buckets", buckets);
    argField("shouldCollapseViaAdParams", shouldCollapseViaAdParams);
    argField("shouldCollapseViaLaunchUrl", shouldCollapseViaLaunchUrl);
    argField("adParamToCollapse", adParamToCollapse);
    argField("testCollapseConfig", testCollapseConfig);
    argField("selectedAnalyticsServices", selectedAnalyticsServices);
    argField("bucketSelectedAnalyticEvent", bucketSelectedAnalyticEvent);
    argField("testCollapsedAnalyticEvent", testCollapsedAnalyticEvent);
}
