/*
 * Tests the message box behind ShowMessageForm and the helpers built on it. OnModal's callback
 * reads the box's caption, text and Abbruch visibility through look, then closes the box with keys
 * or buttons. The tests check the returned code: 1 for OK and 2 for Abbruch or Escape. They also
 * check that captions and texts pass through the language file before they are shown, and that
 * each shown message reaches the log.
 */
#include "FormsTest.h"

#include "Log.h"
#include "MessageBox.h"

#include <QDirIterator>
#include <QLabel>
#include <QPushButton>

namespace fenster {
namespace {

using MessageBoxTest = FormsTest;

struct Shown {
    QString caption;
    QString text;
    bool cancelVisible = false;
};

// qobject_cast instead of a plain cast, so a modal of another type gives a test failure and an
// empty Shown instead of undefined behaviour.
Shown look(QWidget* modal)
{
    auto* box = qobject_cast<TForm_Messagebox*>(modal);
    EXPECT_NE(box, nullptr);
    if (!box)
        return {};
    return {box->windowTitle(), box->Messagetext->text(), box->ASBCancel->isVisible()};
}

TEST_F(MessageBoxTest, KeysAndButtonsGiveTheResults)
{
    struct Case {
        const char* name;
        WithCancel withCancel;
        std::function<void(TForm_Messagebox*)> act;
        int result;
    };
    const Case cases[] = {
        {"Enter", WithCancel::Yes, [](TForm_Messagebox* b) { PressKey(b, Qt::Key_Return); }, 1},
        {"keypad Enter", WithCancel::No, [](TForm_Messagebox* b) { PressKey(b, Qt::Key_Enter); }, 1},
        {"Enter while Abbruch has the focus", WithCancel::Yes,
            [](TForm_Messagebox* b) {
                b->ASBCancel->setFocus();
                // Return is taken as OK even while Abbruch has focus, so the result is 1.
                PressKey(b, Qt::Key_Return);
            },
            1},
        {"Escape", WithCancel::Yes, [](TForm_Messagebox* b) { PressKey(b, Qt::Key_Escape); }, 2},
        {"Escape without Abbruch", WithCancel::No, [](TForm_Messagebox* b) { PressKey(b, Qt::Key_Escape); }, 2},
        {"Abbruch", WithCancel::Yes, [](TForm_Messagebox* b) { QTest::mouseClick(b->ASBCancel, Qt::LeftButton); }, 2},
        {"OK", WithCancel::No, [](TForm_Messagebox* b) { QTest::mouseClick(b->ASButtonOK, Qt::LeftButton); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shown shown;
        OnModal([&](QWidget* modal) {
            shown = look(modal);
            c.act(static_cast<TForm_Messagebox*>(modal));
        });
        EXPECT_EQ(ShowMessageForm(QStringLiteral("Titel"), QStringLiteral("Nachricht"), c.withCancel), c.result);
        EXPECT_EQ(shown.caption, QStringLiteral("Titel"));
        EXPECT_EQ(shown.text, QStringLiteral("Nachricht"));
        EXPECT_EQ(shown.cancelVisible, c.withCancel == WithCancel::Yes);
    }
}

TEST_F(MessageBoxTest, DisabledOkIgnoresEnter)
{
    bool stayedOpen = false;
    OnModal([&](QWidget* modal) {
        auto* box = static_cast<TForm_Messagebox*>(modal);
        box->ASButtonOK->setEnabled(false);
        // Return on a disabled OK must not close the box; Escape then closes it with 2, which is
        // what the call returns.
        PressKey(box, Qt::Key_Return);
        stayedOpen = box->isVisible();
        PressKey(box, Qt::Key_Escape);
    });
    EXPECT_EQ(ShowMessageForm(QStringLiteral("Titel"), QStringLiteral("Text"), WithCancel::Yes), 2);
    EXPECT_TRUE(stayedOpen);
}

TEST_F(MessageBoxTest, OperationsTranslateCaptionAndText)
{
    // The file is Latin-1 with CRLF lines, each holding "source~translation".
    writeLanguageFile(QString::fromUtf8("Fehler~Error\r\nKeine Maßlinie ausgewählt!~No dimension line selected!\r\n"
                                        "Frage~Question\r\nWirklich?~Really?\r\nHöhe %d von %d~Height %d of %d\r\n"
                                        "Hinweis~Note\r\n")
                          .toLatin1());
    struct Case {
        const char* name;
        std::function<int()> call;
        Shown expected;
        int result;
    };
    // Translations are padded with spaces to the length of their source: "Fehler" has 6 characters
    // and "Error" 5, so one space follows; "Hinweis" (7) becomes "Note" plus three spaces.
    // "unbekannt" has no entry and is shown as given.
    const Case cases[] = {
        {"ShowError", [] { ShowError(QString::fromUtf8("Keine Maßlinie ausgewählt!")); return 0; },
            {"Error ", "No dimension line selected!", false}, 0},
        {"ShowInfo", [] { ShowInfo(QStringLiteral("Hinweis"), QStringLiteral("unbekannt")); return 0; },
            {"Note   ", "unbekannt", false}, 0},
        {"Confirm", [] { return Confirm(QStringLiteral("Frage"), QStringLiteral("Wirklich?")); },
            {"Question", "Really?  ", true}, 1},
        {"ConfirmFmt", [] { return ConfirmFmt(QStringLiteral("Frage"), QString::fromUtf8("Höhe %d von %d"), {2, 5}); },
            {"Question", "Height 2 of 5", true}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shown shown;
        OnModal([&](QWidget* modal) {
            shown = look(modal);
            PressKey(modal, Qt::Key_Return);
        });
        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(shown.caption, c.expected.caption);
        EXPECT_EQ(shown.text, c.expected.text);
        EXPECT_EQ(shown.cancelVisible, c.expected.cancelVisible);
    }
    // Texts the file did not know are collected like any other, and
    // written at the end of the run.
    EndTranslation();
    EXPECT_TRUE(languageFileLines().contains(QStringLiteral("unbekannt~")));
}

TEST_F(MessageBoxTest, EveryMessageIsLoggedAsShown)
{
    QTemporaryDir logFolder;
    ASSERT_TRUE(logFolder.isValid());
    // The environment variable sends the log to the temporary folder; it must be set before
    // LogStartup, and it is removed afterwards so later tests do not log there.
    qputenv(LogFolderVariable, logFolder.path().toLocal8Bit());
    LogStartup();
    writeLanguageFile(QByteArray("Fehler~Error\r\n"));
    OnModal([](QWidget* modal) { PressKey(modal, Qt::Key_Escape); });
    ShowError(QStringLiteral("Datei fehlt"));
    LogStop();
    qunsetenv(LogFolderVariable);

    QString log;
    // Log files are searched in subfolders too, and every *.log file found is read, so the test
    // does not depend on the file's name or place under the folder.
    for (QDirIterator it(logFolder.path(), {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        log += QString::fromLatin1(file.readAll());
    }
    // The caption is the padded "Error " followed by a separating space and the untranslated text,
    // hence the two spaces.
    EXPECT_TRUE(log.contains(QStringLiteral("messagebox: Error  Datei fehlt"))) << log.toStdString();
}

} // namespace
} // namespace fenster
