/*
 * Registers the two-state image bank with the asset system through REGISTER_ASSET.
 */
#include "metaui/manager/WBNSelectedImageBank.h"

REGISTER_ASSET(WBNSelectedImageBank);
