#pragma once

#include <string>
#include <vector>

#include "core/Prelude.h"
#include "platform/scene/Component.h"

namespace KRTUtil {

/// The names from the root down, joined by "/". Empty without an object.
std::string GetFullPath(const Ref<Transform>& argTransform);
/// Puts that path at the front of a text.
std::string& GetFullPath(const Ref<Transform>& argTransform, std::string& argSB);
Ref<Transform> GetRootTransform(Ref<Transform> argTransform);

/// The active ones.
std::vector<Ref<SceneObject>> GetAllRootGameObjectsInScene();
/// Those roots with all their descendants, active or not, depth first.
std::vector<Ref<SceneObject>> GetAllGameObjectsInScene();

template <typename T>
Ref<T> NewGameObjectWithComponent(std::string argObjectName, const Ref<SceneObject>& argParent = nullptr) {
    return SceneObject::Create(std::move(argObjectName), argParent ? &argParent->transform() : nullptr)
        ->AddComponent<T>();
}

}  // namespace KRTUtil

namespace GameObjectExtensions {

template <typename T>
Ref<T> AddOrGetComponentIfExists(const Ref<SceneObject>& argGO) {
    const Ref<T> component = argGO->GetComponent<T>();
    return component ? component : argGO->AddComponent<T>();
}

void DestroyAllChildren(const Ref<SceneObject>& argGO, bool argDestoryImmediate = false);
/// Does nothing without an object.
void SetLayer(const Ref<SceneObject>& argGO, int argLayerIndex, bool argSetRecursively);

}  // namespace GameObjectExtensions

namespace TransformExtensions {

void SetLocalPositionX(Transform& argTransform, float argX);
void SetLocalPositionY(Transform& argTransform, float argY);

}  // namespace TransformExtensions
