#pragma once

class QCoreApplication;

// Installs Qt's own translations for the user's locale (LC_ALL, LC_MESSAGES,
// LANG), so that the texts Qt supplies, the open-file dialog's and the edit
// boxes' context menus, speak the user's language: Chinese under zh_CN.UTF-8,
// German under de_DE.UTF-8, English under C. The window's own texts are Chinese
// whatever the locale. Where no translation is installed for the locale Qt's
// English stays. Returns true when a translation was installed.
bool InstallQtTranslations(QCoreApplication& application);
