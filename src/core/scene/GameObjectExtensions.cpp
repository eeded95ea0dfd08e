/*
 * Helpers for walking and changing the scene's object tree: paths, roots, listings, child removal,
 * layers and single-coordinate moves. The listing of all objects starts from the filtered list of
 * roots, so an inactive root hides its whole subtree from it.
 */
#include "core/scene/GameObjectExtensions.h"

#include "core/maths/KRTUtilGeometry.h"
#include "platform/scene/Scene.h"

std::string KRTUtil::GetFullPath(const Ref<Transform>& argTransform) {
    return argTransform ? argTransform->sceneObject().path() : "";
}

std::string& KRTUtil::GetFullPath(const Ref<Transform>& argTransform, std::string& argSB) {
    // Adds no separator of its own: "/x" with the path "a/b" becomes "a/b/x". The returned
    // reference is the caller's own string.
    return argSB.insert(0, GetFullPath(argTransform));
}

Ref<Transform> KRTUtil::GetRootTransform(Ref<Transform> argTransform) {
    // Climbs until there is no parent, so a root returns itself and null returns null.
    while (argTransform && argTransform->parent()) {
        argTransform = argTransform->parent();
    }
    return argTransform;
}

std::vector<Ref<SceneObject>> KRTUtil::GetAllRootGameObjectsInScene() {
    std::vector<Ref<SceneObject>> roots = Scene::roots();
    // Tests only the root's own flag; inactive objects further down are still listed by
    // GetAllGameObjectsInScene.
    std::erase_if(roots, [](const Ref<SceneObject>& argRoot) { return !argRoot->activeSelf(); });
    return roots;
}

std::vector<Ref<SceneObject>> KRTUtil::GetAllGameObjectsInScene() {
    std::vector<Ref<SceneObject>> objects;
    for (const Ref<SceneObject>& root : GetAllRootGameObjectsInScene()) {
        // Searching for Transform reaches every object in the tree, and true takes in the inactive
        // ones.
        for (const Ref<Transform>& transform : root->GetComponentsInChildren<Transform>(true)) {
            objects.emplace_back(transform->sceneObject());
        }
    }
    return objects;
}

// Unlike SetLayer, this needs a valid object. The object itself is kept.
void GameObjectExtensions::DestroyAllChildren(const Ref<SceneObject>& argGO, bool argDestoryImmediate) {
    for (const Ref<Transform>& child : argGO->transform().children()) {
        // A child may take its siblings with it.
        if (child) {
            argDestoryImmediate ? child->sceneObject().DestroyImmediately() : child->sceneObject().Destroy();
        }
    }
}

void GameObjectExtensions::SetLayer(const Ref<SceneObject>& argGO, int argLayerIndex, bool argSetRecursively) {
    if (!argGO) {
        return;
    }
    argGO->setLayer(argLayerIndex);
    if (argSetRecursively) {
        for (const auto& child : argGO->childObjects()) {
            // Passes true on, so the layer reaches every depth and not just the direct children.
            SetLayer(child.get(), argLayerIndex, true);
        }
    }
}

void TransformExtensions::SetLocalPositionX(Transform& argTransform, float argX) {
    // The position is written back whole, with y and z as they were read.
    argTransform.setLocalPosition(Vector3Extensions::SetX(argTransform.localPosition(), argX));
}

void TransformExtensions::SetLocalPositionY(Transform& argTransform, float argY) {
    argTransform.setLocalPosition(Vector3Extensions::SetY(argTransform.localPosition(), argY));
}
