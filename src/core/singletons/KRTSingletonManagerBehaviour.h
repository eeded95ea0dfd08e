#pragma once

#include "core/singletons/KRTIUpdatable.h"
#include "core/singletons/KRTSingletonBehaviour.h"
#include "core/storage/KRTISaveable.h"

/// The four steps through which the application manager drives a manager. Each does nothing unless overridden.
class KRTISingletonManager : public KRTIUpdatable, public KRTISaveable {
public:
    void LoadMyData(KRTIStorageReader&) override {}
    void SaveMyData(KRTIStorageWriter&) override {}
};

/// The base of every manager.
template <typename SingletonType>
class KRTSingletonManagerBehaviour : public KRTSingletonBehaviour<SingletonType>, public KRTISingletonManager {};
