#pragma once

#include "UndoHistory.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

class QLockFile;
class QWidget;

namespace fenster {

class EditorDocument;

// What a recovery file holds: the whole state of a document with unsaved
// changes, the name of its file (empty for a new window) and, in host edit
// mode, the host's file it belongs to (empty otherwise).
struct RecoveredDocument {
    DocumentSnapshot state;
    QString documentName;
    QString hostFile;
};

// The text of a recovery file (JSON, UTF-8) and the way back. The reader
// takes any bytes: anything but a complete, well-formed state of this
// program is nothing (no crash, no partial document).
QByteArray RecoveryText(const RecoveredDocument& document);
std::optional<RecoveredDocument> ReadRecoveryText(const QByteArray& text);

// The question when a recovered document is found: true for
// "Wiederherstellen", false for "Verwerfen" (also Escape).
bool AskToRecover(QWidget* parent, const QString& title, const RecoveredDocument& document);

// Keeps the recovery file of one running editor in folder. While the
// document has unsaved changes its whole state goes into the file through
// the atomic writer, kDelayMs after the last change; once the document is
// saved, discarded or closed cleanly the file goes. Each editor holds a lock
// beside its own file, so that a file is only ever offered when the editor
// that wrote it no longer runs.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 1000;

    // folder empty: no recovery at all. hostFile: the host's file in host
    // edit mode, empty in normal mode.
    RecoveryKeeper(EditorDocument& document, const QString& folder, const QString& hostFile,
        QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    // The recovery files left by editors that no longer run and that belong
    // to this run: of a host edit on the same host file, or of a normal run.
    // Each stays locked by this editor until discard or take.
    struct Orphan {
        QString fileName;
        RecoveredDocument document;
    };
    QList<Orphan> orphans();
    // The orphan's file goes; its document is in this editor's hands now (take)
    // or given up (discard).
    void take(const Orphan& orphan);
    void discard(const Orphan& orphan);

    // Writes now when a write is due (tests, and a close that keeps the changes).
    void flush();
    // The document was closed without changes left to lose: the file goes.
    void finish();
    // This editor's own recovery file, empty without a folder.
    const QString& fileName() const { return m_fileName; }

private:
    void documentChanged();
    void write();
    void removeOwnFile();
    void release(const Orphan& orphan);

    EditorDocument& m_document;
    QString m_folder;
    QString m_hostFile;
    QString m_fileName;
    std::unique_ptr<QLockFile> m_lock;
    QList<std::shared_ptr<QLockFile>> m_orphanLocks;
    QList<QString> m_orphanFiles;
    QTimer m_timer;
};

} // namespace fenster
