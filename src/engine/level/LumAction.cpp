/*
 * Turns single board actions into text and JSON, and keeps a board's history as a chain of links
 * that runs from the newest back to the oldest. Copies of a history point at the same links.
 * Append writes into the newest link only while this history is its sole owner, and otherwise puts
 * a new link in front of it. Assignment keeps a link that nobody else holds as a spare, which the
 * next Append that needs a link uses up.
 */
#include "engine/level/LumAction.h"

#include <fmt/format.h>

#include "engine/level/LumDebugCheck.h"
#include "engine/objects/LumObjectBase.h"
#include "engine/records/LumEngineExtensions.h"
#include "platform/base/EnumNames.h"

namespace Lumara {
namespace {

constexpr auto ACTION_TYPE_KEY = "ACTION_TYPE";
constexpr auto OBJECT1_ID_KEY = "OBJECT1_ID";
constexpr auto OBJECT2_ID_KEY = "OBJECT2_ID";
constexpr auto VALUE_KEY = "VALUE";
constexpr auto POSITION_KEY = "POSITION";

// A history that is never shared fills its links to this size: 60 actions lie in links of 24, 24
// and 12.
constexpr std::size_t ACTIONS_PER_LINK = 24;

LumInstanceID IDOf(const LumObjectBase* argObject) {
    return argObject ? argObject->instanceID() : LumInstanceID();
}

Json SaveID(LumInstanceID argID) {
    return argID ? Json(argID.ToString()) : Json();
}

void ReadID(const Json& argDict, std::string_view argKey, LumInstanceID& argID) {
    argID = LumInstanceID(LumEngineExtensions::GetStringValue(argDict, argKey, argID.ToString()));
}

}  // namespace

LumAction::LumAction(LumActionType argType, const LumObjectBase* argObject1, const LumObjectBase* argObject2)
    : actionType(argType), object1ID(IDOf(argObject1)), object2ID(IDOf(argObject2)) {}

// A literal 0 as the third argument picks this constructor, nullptr the one above.
LumAction::LumAction(LumActionType argType, const LumObjectBase* argObject1, int argValue)
    : actionType(argType), object1ID(IDOf(argObject1)), value(argValue) {}

std::string LumAction::ToString() const {
    return fmt::format("[type: {}, object1ID: {}, object2ID: {}, value: {}, position: ({}, {})", EnumName(actionType),
                       object1ID.ToString(), object2ID.ToString(), value, position.x, position.y);
}

void LumAction::SaveData(Json& argDict) const {
    LumEngineExtensions::WriteField(argDict, ACTION_TYPE_KEY, actionType);
    argDict[OBJECT1_ID_KEY] = SaveID(object1ID);
    argDict[OBJECT2_ID_KEY] = SaveID(object2ID);
    // Written even when unset, in which case the number saved is NO_VALUE.
    argDict[VALUE_KEY] = value;
    argDict[POSITION_KEY] = ILumSerializableExtensions::SaveData(position);
}

void LumAction::LoadData(const Json& argDict) {
    LumEngineExtensions::ReadField(argDict, ACTION_TYPE_KEY, actionType);
    ReadID(argDict, OBJECT1_ID_KEY, object1ID);
    ReadID(argDict, OBJECT2_ID_KEY, object2ID);
    LumEngineExtensions::ReadField(argDict, VALUE_KEY, value);
    position = ILumSerializableExtensions::LoadData(argDict.Get(POSITION_KEY), position);
}

LumActionHistory::Link::~Link() {
    // Left to itself, a long chain would be destroyed recursively and overflow the stack.
    while (older && older.use_count() == 1) {
        // Taking the next link out before this one dies leaves it with no chain of its own to
        // destroy. The loop ends at the first link that another history still holds.
        const std::shared_ptr<Link> last = std::move(older);
        older = std::move(last->older);
    }
}

LumActionHistory& LumActionHistory::operator=(const LumActionHistory& argOther) {
    // A count of 1 means that neither another history nor a newer link points here, so the link
    // can be emptied without changing anyone's past.
    if (newest != argOther.newest && newest.use_count() == 1) {
        spare = std::move(newest);
        LUM_DEBUG_CHECK(spare.use_count() == 1, "A link that another history shares was emptied");
        spare->actions.clear();
        spare->older = nullptr;
    }
    newest = argOther.newest;
    count = argOther.count;
    return *this;
}

void LumActionHistory::Append(const LumAction& argAction) {
    // An empty history has a use count of 0, so its first action also gets a new link.
    if (newest.use_count() != 1 || newest->actions.size() == ACTIONS_PER_LINK) {
        if (spare) {
            spare->older = std::move(newest);
            newest = std::move(spare);
        } else {
            newest = std::make_shared<Link>(std::vector<LumAction>(), std::move(newest));
            newest->actions.reserve(ACTIONS_PER_LINK);
        }
    }
    // Another history that shares the link would see the action as its own, and its chain could come back to itself.
    LUM_DEBUG_CHECK(newest.use_count() == 1, "An action was added to a link that another history shares");
    // A link is reserved at its full size and clearing keeps that room, so this does not
    // reallocate.
    newest->actions.push_back(argAction);
    ++count;
}

}  // namespace Lumara
