#pragma once

#include "platform/base/Callback.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/base/Statics.h"

// The platform's types are the vocabulary of every layer above it. This is the project's one using-directive.
using namespace platform;
