/*
 * Reads the command line once into a run mode and the host and out file names, then serves two
 * kinds of run. Editing runs load the host file with openHostFile, and the "OK" and "Entfernen"
 * buttons write back or blank the description. A render-only run goes through runRenderOnly, which
 * reads, checks and exports in one pass. Every ending passes through finish, which records the
 * outcome, prints, logs and returns the exit code that exitCode reports later.
 */
#include "HostSession.h"

#include "EditorDocument.h"
#include "HostContract.h"

#include "DiskFiles.h"
#include "FileNames.h"
#include "FormatText.h"
#include "Engine.h"
#include "EngineReader.h"
#include "IntegerText.h"
#include "Log.h"
#include "TextFiles.h"

#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

namespace fenster {

// Both names come trimmed from ParamValue; a missing option leaves the name empty, which
// BitBtn1Click takes as having no host file.
HostSession::HostSession(QStringList arguments, EditorDocument& document, QObject* parent)
    : QObject(parent)
    , m_arguments(std::move(arguments))
    , m_document(document)
    , m_runMode(DecideRunMode(m_arguments))
    , m_hostFile(ParamValue(m_arguments, QStringLiteral("-FILE:")))
    , m_outFile(ParamValue(m_arguments, QStringLiteral("-OUTFILE:")))
{
}

QString HostSession::documentToOpen() const
{
    return m_runMode == RunMode::Normal ? DocumentArgument(m_arguments) : QString();
}

bool HostSession::edgeDimensionsAsked() const
{
    return ParamPresent(m_arguments, QStringLiteral("M"));
}

std::optional<double> HostSession::constantScaleAsked() const
{
    const QByteArray scale = ParamValue(m_arguments, QStringLiteral("-MASSSTAB:")).toLatin1();
    // For example "-MASSSTAB:150" gives 150 hundredths, so 1.5 is returned; "-MASSSTAB:0" gives
    // nothing.
    const auto hundredths = StrictToInt(std::string_view(scale.constData(), std::size_t(scale.size())));
    // A scale of zero or below would give no picture at all; it counts as
    // missing, like a value that is not a number.
    if (hundredths && *hundredths > 0)
        return *hundredths / 100.0;
    return std::nullopt;
}

void HostSession::openHostFile()
{
    // Cleared before the read, so a ReadTextFile that throws leaves "OK" refusing to write; once
    // the text is read the flag stays set even if readModelFromText then reports an error.
    m_hostFileRead = false;
    const QString text = ReadTextFile(m_hostFile);
    m_hostFileRead = true;
    m_document.setDocumentName(m_hostFile);
    m_document.setMemo1(text);
    if (const auto error = m_document.readModelFromText())
        throw std::runtime_error(error->toStdString());
}

void HostSession::BitBtn1Click()
{
    // Without "-FILE:" there is no host to hand anything back to.
    if (m_hostFile.isEmpty())
        return;
    if (!m_hostFileRead)
        throw FormattedError(
            QStringLiteral("%s konnte nicht gelesen werden und wird deshalb nicht überschrieben."), { m_hostFile });
    WriteTextFile(m_hostFile, m_document.Memo1());
    // The host's file holds the edit now: nothing of it is left to recover.
    m_document.markClean();
}

void HostSession::FensterEntfernenClick()
{
    m_document.setMemo1(QStringLiteral(" "));
}

int HostSession::runRenderOnly(const std::function<void(const QString& outFile)>& exportPicture)
{
    // Checked before anything is read, so the picture is never written over the description it is
    // drawn from; this ends with exit code 2.
    if (SameFile(m_hostFile, m_outFile))
        return finish(RunOutcome::Failed,
            QStringLiteral("-OUTFILE: nennt dieselbe Datei wie -FILE: (%1); es wird nichts geschrieben.").arg(m_outFile));
    try {
        m_document.setDocumentName(m_hostFile);
        m_document.setMemo1(ReadTextFile(m_hostFile));
    } catch (const std::exception& error) {
        return finish(RunOutcome::Failed, QString::fromUtf8(error.what()));
    }
    // Set only after a successful read, as in openHostFile.
    m_hostFileRead = true;
    if (const auto error = m_document.readModelFromText()) {
        // Host programs rely on code 137 for a field width the drawing cannot
        // read, so the drawing's verdict on the text comes first.
        if (!FieldWidthsReadable(m_document.Memo1()))
            return finish(RunOutcome::DataFileError, QString::fromLatin1(kDataFileErrorLine));
        return finish(RunOutcome::Failed, *error);
    }
    try {
        // A DataFileError while drawing gives 137 like a bad width in the text; any other
        // exception, standard or not, gives 2.
        exportPicture(m_outFile);
    } catch (const DataFileError&) {
        return finish(RunOutcome::DataFileError, QString::fromLatin1(kDataFileErrorLine));
    } catch (const std::exception& error) {
        return finish(RunOutcome::Failed, QString::fromUtf8(error.what()));
    } catch (...) {
        return finish(RunOutcome::Failed, QStringLiteral("Unbekannter Fehler"));
    }
    return finish(RunOutcome::Done, QString());
}

int HostSession::finish(RunOutcome outcome, const QString& message)
{
    m_outcome = outcome;
    if (outcome == RunOutcome::DataFileError) {
        // The fixed line goes to standard output whatever message says; only Failed writes message
        // to standard error, and Done prints nothing.
        std::fprintf(stdout, "%s\n", kDataFileErrorLine);
        std::fflush(stdout);
    } else if (outcome == RunOutcome::Failed) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    // Every outcome is logged; the empty message that Done passes is logged as "fertig".
    LogLine(QStringLiteral("Ausgabe: ") + (message.isEmpty() ? QStringLiteral("fertig") : message));
    return exitCode();
}

int HostSession::exitCode() const
{
    switch (m_outcome) {
    case RunOutcome::Failed:
        return kExitFailed;
    case RunOutcome::DataFileError:
        return kExitDataFileError;
    case RunOutcome::Running:
    case RunOutcome::Done:
        break;
    }
    return kExitDone;
}

int HostSession::reportFatal(const std::exception& error)
{
    std::fprintf(stderr, "%s\n", error.what());
    std::fflush(stderr);
    return kExitFailed;
}

bool FieldWidthsReadable(const QString& description)
{
    // Walks the text in the reader's order: overall height and width are skipped, then each row
    // gives its height, its field count and its fields, each read against that height. A false
    // from readField ends that row early, running out of text ends the rows, and a DataFileError
    // from any field means an unreadable width.
    const std::string text = description.toStdString();
    DescriptionReader reader(text);
    reader.nextNumber(); // overall height
    reader.nextNumber(); // overall width
    const int rows = reader.nextNumber();
    try {
        for (int r = 1; r <= rows && !reader.atEnd(); ++r) {
            const int rowHeight = reader.nextNumber();
            const int fields = reader.nextNumber();
            for (int f = 1; f <= fields; ++f) {
                if (!reader.readField(rowHeight))
                    break;
            }
        }
    } catch (const DataFileError&) {
        return false;
    }
    return true;
}

bool SameFile(const QString& first, const QString& second)
{
    // By device and inode: a hard link or a name that is no UTF-8 is the
    // same file too.
    return IsSameFileOnDisk(first, second);
}

} // namespace fenster
