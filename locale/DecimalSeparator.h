#pragma once

// The decimal separator of the user's regional settings, as the result texts
// use it. On Linux the user's settings are the numeric locale that the
// environment names (LC_ALL, then LC_NUMERIC, then LANG); each call reads them
// afresh, so a re-read after a settings change starts from the user's settings.
// On Windows they are the user's regional format (LOCALE_SDECIMAL, with the
// user's own changes to it), by the same rule: one character, else '.'.
//   de_DE.UTF-8 -> ','      en_US.UTF-8 -> '.'      C -> '.'
//   a symbol of more than one byte (e.g. U+066B in ps_AF), or of two
//   characters -> '.'
//   a locale that is not installed -> '.'
// It never touches the process's own locale, so nothing else changes its
// parsing or printing of numbers because of it.
char ReadDecimalSeparator();
