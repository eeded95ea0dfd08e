#pragma once

#include "core/storage/KRTIStorageReader.h"
#include "core/storage/KRTIStorageWriter.h"

/// Something that keeps its state in the key/value store. Every save writes all of its keys again, and every read
/// names a default.
class KRTISaveable {
public:
    virtual ~KRTISaveable() = default;

    virtual void SaveMyData(KRTIStorageWriter& argWriter) = 0;
    virtual void LoadMyData(KRTIStorageReader& argReader) = 0;
};
