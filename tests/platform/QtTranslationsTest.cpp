/*
 * Installs the German Qt translations in an application object and looks up sample texts by
 * context, without opening a dialog.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// The standard dialogs a player meets: file, colour and message boxes, in German.
TEST(QtTranslations, StandardDialogTextsAreGerman) {
    // QCoreApplication refers to argc and argv for its whole life, so both are locals declared
    // before it.
    int argc = 1;
    char name[] = "platform_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    ASSERT_TRUE(platform::loadGermanQtTranslations(application));
    const struct {
        const char* context;
        const char* english;
        const char* german;
    } cases[] = {
        {"QFileDialog", "Look in:", "Suchen in:"},
        {"QFileDialog", "File &name:", "Datei&name:"},
        {"QColorDialog", "Select Color", "Farbauswahl"},
        {"QWidgetTextControl", "&Copy", "&Kopieren"},
    };
    // translate() returns the English text when it finds no entry.
    for (const auto& c : cases)
        EXPECT_EQ(QCoreApplication::translate(c.context, c.english), QString::fromUtf8(c.german))
            << c.english;
}
