/*
 * Both constructors only store the reading function; neither calls it, which Reread() does.
 */
#include "SeparatorInEffect.h"

#include <utility>

#include "DecimalSeparator.h"

TSeparatorInEffect::TSeparatorInEffect() : TSeparatorInEffect(&ReadDecimalSeparator) {}

TSeparatorInEffect::TSeparatorInEffect(TReadSeparator readSeparator)
    : read_(std::move(readSeparator)) {}
