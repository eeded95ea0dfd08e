#pragma once

#include "core/Prelude.h"
#include "platform/base/Ordered.h"

/// A dictionary from an enumeration, in authored order. It is written as a YAML map from member names to values, so
/// the keys are unique by construction.
template <class EnumType, class ListItemType>
using KRTEnumDictionary = OrderedMap<EnumType, ListItemType>;
