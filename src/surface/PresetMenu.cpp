// Placeholder until the preset menu lands.

#include "surface/KelvUI.h"

void KelvUI::showPresetMenu() {}
