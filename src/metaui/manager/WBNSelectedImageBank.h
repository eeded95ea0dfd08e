#pragma once

#include "ui/widgets/KRTHotSwappers.h"

enum class SelectedImages { Selected, NotSelected };

/// The two pictures of something that can be selected.
class WBNSelectedImageBank : public KRTTypedHotSwapImageBank<SelectedImages> {};
