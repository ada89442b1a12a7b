/*
 * Keeps the last separator read, so that asking for it reads nothing.
 */
#include "SeparatorInEffect.h"

#include "DecimalSeparator.h"

namespace {
char separatorInEffect = '.';
}

char SeparatorInEffect() {
    return separatorInEffect;
}

void RereadSeparatorInEffect() {
    separatorInEffect = ReadDecimalSeparator();
}
