#pragma once

#include "MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// The one application object of an editor test program, made on first use.
inline void EnsureEditorTestApplication()
{
    static int argc = 1;
    static char name[] = "editor_tests";
    static char* argv[] = { name, nullptr };
    if (!QApplication::instance())
        new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

// Accepts every message box that comes up while it lives, Qt's and the
// program's own, and keeps their captions and texts, so that no test waits
// on a modal box.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                m_captions << box->windowTitle();
                m_texts << box->text();
                box->accept();
            } else if (auto* own = qobject_cast<fenster::TForm_Messagebox*>(modal)) {
                m_captions << own->windowTitle();
                m_texts << own->Messagetext->text();
                own->LMDButtonOKClick();
            }
        });
        m_timer.start();
    }
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    // The texts of the boxes answered so far, oldest first.
    QStringList& texts() { return m_texts; }
    // Their window titles, in the same order.
    QStringList& captions() { return m_captions; }

private:
    QTimer m_timer;
    QStringList m_texts;
    QStringList m_captions;
};
