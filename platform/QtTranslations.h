#pragma once

class QCoreApplication;

// Both programs speak German whatever the user's language: Qt's own dialogs (files, colours,
// folders) and context menus take their texts from the system's German Qt translations.
namespace platform {

// False when the system has no German translations of Qt; the dialogs then stay English.
bool loadGermanQtTranslations(QCoreApplication& application);

} // namespace platform
