#pragma once

// The decimal separator that result texts use now: '.' until the first read,
// then whatever ReadDecimalSeparator() last gave. Start-up reads it before any
// window exists and again on each settings-change notice; texts already shown
// keep the separator they were made with.
char SeparatorInEffect();
void RereadSeparatorInEffect();
