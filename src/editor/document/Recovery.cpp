/*
 * Turns one editor's document into a JSON recovery file and back, asks the user whether to restore
 * one, and keeps such a file up to date while the editor runs. RecoveryText and ReadRecoveryText
 * are mirror images that share the key tables below. The reader accepts a file only if every value
 * is present, has the right type and is in range; otherwise it returns nothing. RecoveryKeeper
 * writes its own file a short delay after changes and guards it with a lock file taken in its
 * constructor. orphans() collects files whose locks it can take and keeps those locks until take
 * or discard calls release.
 */
#include "Recovery.h"

#include "EditorDocument.h"

#include "DescriptionTokens.h"
#include "DiskFiles.h"
#include "Log.h"
#include "Translator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QUuid>

#include <cstdlib>
#include <limits>

namespace fenster {

namespace {

// Written into every file and required exactly on reading, so a file of another version is refused
// as a whole.
constexpr const char* kProgramKey = "fensterdaten-wiederherstellung";
constexpr int kVersion = 1;
// Each file name ends in this suffix, and orphans() scans the folder for it.
constexpr const char* kSuffix = ".fnr";

// The whole-number and yes/no properties of a field, by their keys in the file.
struct IntegerProperty {
    const char* key;
    // A member pointer lets one table drive both the writer and the reader, so a key and its field
    // stay paired in both directions.
    std::int32_t FieldState::*member;
};
struct FlagProperty {
    const char* key;
    bool FieldState::*member;
};
// An entry added here is written and also required on reading, so files written before the entry
// existed are then refused.
const IntegerProperty kIntegerProperties[] = {
    { "width", &FieldState::width },
    { "extraHeight", &FieldState::extraHeight },
    { "height1", &FieldState::height1 },
    { "height2", &FieldState::height2 },
    { "baseType", &FieldState::baseType },
    { "verticalMuntins", &FieldState::verticalMuntins },
    { "horizontalMuntins", &FieldState::horizontalMuntins },
};
const FlagProperty kFlagProperties[] = {
    { "leftHinged", &FieldState::leftHinged },
    { "rightHinged", &FieldState::rightHinged },
    { "tiltable", &FieldState::tiltable },
    { "swinging", &FieldState::swinging },
    { "sliding", &FieldState::sliding },
    { "handle", &FieldState::handle },
    { "mirrored", &FieldState::mirrored },
    { "fixedGlazing", &FieldState::fixedGlazing },
    { "rollerShutterBox", &FieldState::rollerShutterBox },
    { "sillConnection", &FieldState::sillConnection },
    { "opensOutward", &FieldState::opensOutward },
    { "insectScreen", &FieldState::insectScreen },
    { "pleatedBlind", &FieldState::pleatedBlind },
};

// Every table entry becomes one key: integers as JSON numbers, flags as JSON booleans.
QJsonObject FieldObject(const FieldState& field)
{
    QJsonObject object;
    for (const IntegerProperty& p : kIntegerProperties)
        object.insert(QLatin1String(p.key), field.*p.member);
    for (const FlagProperty& p : kFlagProperties)
        object.insert(QLatin1String(p.key), field.*p.member);
    return object;
}

// Nests the model as width, height and rows, each row with its height and an array of field
// objects in order.
QJsonObject ModelObject(const WindowState& model)
{
    QJsonArray rows;
    for (const RowState& row : model.rows) {
        QJsonArray fields;
        for (const FieldState& field : row.fields)
            fields.append(FieldObject(field));
        rows.append(QJsonObject { { QStringLiteral("height"), row.height }, { QStringLiteral("fields"), fields } });
    }
    return { { QStringLiteral("width"), model.width }, { QStringLiteral("height"), model.height },
        { QStringLiteral("rows"), rows } };
}

// The reader's checks: each value present with its type and within range.
std::optional<std::int32_t> Integer(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // A fractional number fails the round trip through qint64 (2.5 becomes 2, and 2.0 != 2.5), and
    // so does anything outside the int32 range.
    if (number != double(qint64(number)) || number < std::numeric_limits<std::int32_t>::min()
        || number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(number);
}

std::optional<bool> Flag(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

std::optional<QString> Text(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// All or nothing: the first missing or wrong value discards the whole model. A missing "model"
// arrives as an empty object and fails at "width".
std::optional<WindowState> ReadModel(const QJsonObject& object)
{
    WindowState model;
    const auto width = Integer(object, "width");
    const auto height = Integer(object, "height");
    const QJsonValue rows = object.value(QStringLiteral("rows"));
    // Row and field counts are capped by MaxDescriptionCount before any element is read.
    if (!width || !height || !rows.isArray() || rows.toArray().size() > MaxDescriptionCount)
        return std::nullopt;
    model.width = *width;
    model.height = *height;
    for (const QJsonValue& rowValue : rows.toArray()) {
        const QJsonObject rowObject = rowValue.toObject();
        const auto rowHeight = Integer(rowObject, "height");
        const QJsonValue fields = rowObject.value(QStringLiteral("fields"));
        // toObject gives an empty object for a non-object row, so the isObject check here rejects
        // such a row explicitly.
        if (!rowValue.isObject() || !rowHeight || !fields.isArray() || fields.toArray().size() > MaxDescriptionCount)
            return std::nullopt;
        RowState row;
        row.height = *rowHeight;
        for (const QJsonValue& fieldValue : fields.toArray()) {
            if (!fieldValue.isObject())
                return std::nullopt;
            const QJsonObject fieldObject = fieldValue.toObject();
            FieldState field;
            for (const IntegerProperty& p : kIntegerProperties) {
                const auto value = Integer(fieldObject, p.key);
                if (!value)
                    return std::nullopt;
                // A field keeps its defaults only until each value has been checked. There is no
                // partial field, because any failure returns at once.
                field.*p.member = *value;
            }
            for (const FlagProperty& p : kFlagProperties) {
                const auto value = Flag(fieldObject, p.key);
                if (!value)
                    return std::nullopt;
                field.*p.member = *value;
            }
            row.fields.push_back(field);
        }
        model.rows.push_back(std::move(row));
    }
    return model;
}

} // namespace

QByteArray RecoveryText(const RecoveredDocument& document)
{
    const DocumentSnapshot& s = document.state;
    const QJsonObject object {
        { QStringLiteral("program"), QLatin1String(kProgramKey) },
        { QStringLiteral("version"), kVersion },
        { QStringLiteral("documentName"), document.documentName },
        { QStringLiteral("hostFile"), document.hostFile },
        { QStringLiteral("description"), s.description },
        { QStringLiteral("symbols"), s.symbols },
        { QStringLiteral("dimensionLines"), s.dimensionLines },
        { QStringLiteral("selectedRow"), s.selectedRow },
        { QStringLiteral("selectedField"), s.selectedField },
        { QStringLiteral("leftMargin"), s.leftMargin },
        { QStringLiteral("bottomMargin"), s.bottomMargin },
        { QStringLiteral("edgeDimensions"), s.edgeDimensions },
        { QStringLiteral("viewOutside"), s.viewOutside },
        { QStringLiteral("titleBlock"),
            QJsonObject { { QStringLiteral("projekt"), s.titleBlock.projekt }, { QStringLiteral("kunde"), s.titleBlock.kunde },
                { QStringLiteral("position"), s.titleBlock.position }, { QStringLiteral("stueck"), s.titleBlock.stueck },
                { QStringLiteral("bearbeiter"), s.titleBlock.bearbeiter } } },
        { QStringLiteral("model"), ModelObject(s.model) },
    };
    // The JSON is UTF-8 and indented, in the same key order as above.
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

std::optional<RecoveredDocument> ReadRecoveryText(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text, &error);
    // Bytes that do not parse, or a top-level array, give nothing.
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return std::nullopt;
    const QJsonObject object = json.object();
    // A missing key yields nullopt, which never equals the expected value, so a file without
    // "program" or "version" is refused too.
    if (Text(object, "program") != QLatin1String(kProgramKey) || Integer(object, "version") != kVersion)
        return std::nullopt;
    RecoveredDocument document;
    DocumentSnapshot& s = document.state;
    const auto documentName = Text(object, "documentName");
    const auto hostFile = Text(object, "hostFile");
    const auto description = Text(object, "description");
    const auto symbols = Text(object, "symbols");
    const auto dimensionLines = Text(object, "dimensionLines");
    const auto selectedRow = Integer(object, "selectedRow");
    const auto selectedField = Integer(object, "selectedField");
    const auto leftMargin = Integer(object, "leftMargin");
    const auto bottomMargin = Integer(object, "bottomMargin");
    const auto edgeDimensions = Flag(object, "edgeDimensions");
    const auto viewOutside = Flag(object, "viewOutside");
    // A missing or non-object titleBlock becomes an empty object, so all five of its texts then
    // count as missing.
    const QJsonObject titleObject = object.value(QStringLiteral("titleBlock")).toObject();
    const auto projekt = Text(titleObject, "projekt");
    const auto kunde = Text(titleObject, "kunde");
    const auto position = Text(titleObject, "position");
    const auto stueck = Text(titleObject, "stueck");
    const auto bearbeiter = Text(titleObject, "bearbeiter");
    const auto model = ReadModel(object.value(QStringLiteral("model")).toObject());
    if (!documentName || !hostFile || !description || !symbols || !dimensionLines || !selectedRow || !selectedField
        || !leftMargin || !bottomMargin || !edgeDimensions || !viewOutside || !model
        || !projekt || !kunde || !position || !stueck || !bearbeiter)
        return std::nullopt;
    // The selection addresses a row and a field the reader could hold; the
    // margins are pixels of a drawing, never beyond a screen's size.
    constexpr int kMostPixels = 100000;
    // Example: selectedRow -1 or leftMargin 100001 refuses the file, while a leftMargin of -100000
    // is still accepted.
    if (*selectedRow < 0 || *selectedRow > MaxDescriptionCount || *selectedField < 0
        || *selectedField > MaxDescriptionCount || std::abs(*leftMargin) > kMostPixels
        || std::abs(*bottomMargin) > kMostPixels)
        return std::nullopt;
    document.documentName = *documentName;
    document.hostFile = *hostFile;
    // The braces follow DocumentSnapshot's member order: texts, selection, model, margins, the two
    // switches, then the title block. Reordering that struct would put these values into the wrong
    // members.
    s = { *description, *symbols, *dimensionLines, *selectedRow, *selectedField, *model, *leftMargin, *bottomMargin,
        *edgeDimensions, *viewOutside, { *projekt, *kunde, *position, *stueck, *bearbeiter } };
    return document;
}

bool AskToRecover(QWidget* parent, const QString& title, const RecoveredDocument& document)
{
    // Only the last part of the stored path is shown. A new window, whose name is empty, is shown
    // with a translated placeholder.
    const QString name = document.documentName.isEmpty() ? TranslateText(QStringLiteral("Neues Fenster"))
                                                          : QFileInfo(document.documentName).fileName();
    // NoButton leaves only the two buttons added below.
    QMessageBox box(QMessageBox::Question, title,
        TranslateFormat(QStringLiteral("Das Fenster \"%s\" wurde nicht gespeichert, als das Programm unerwartet endete. "
                                       "Möchten Sie es wiederherstellen?"),
            { name }),
        QMessageBox::NoButton, parent);
    QPushButton* restore = box.addButton(TranslateText(QStringLiteral("Wiederherstellen")), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(TranslateText(QStringLiteral("Verwerfen")), QMessageBox::DestructiveRole);
    box.setDefaultButton(restore);
    box.setEscapeButton(discard);
    box.exec();
    // Any way out other than the restore button, including Escape, returns false.
    return box.clickedButton() == restore;
}

// The timer is always set up. A missing folder, a folder that cannot be created or a lock that
// cannot be taken leaves m_fileName empty, which turns documentChanged, write and removeOwnFile
// into no-ops.
RecoveryKeeper::RecoveryKeeper(EditorDocument& document, const QString& folder, const QString& hostFile, QObject* parent)
    : QObject(parent)
    , m_document(document)
    , m_folder(folder)
    , m_hostFile(hostFile.isEmpty() ? QString() : QFileInfo(hostFile).absoluteFilePath())
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryKeeper::write);
    if (m_folder.isEmpty())
        return;
    // A trailing slash is needed because the file name is built by plain concatenation.
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
    if (!QDir().mkpath(m_folder)) {
        LogLine(QStringLiteral("Wiederherstellung: Ordner kann nicht angelegt werden: ") + m_folder);
        m_folder.clear();
        return;
    }
    // A fresh UUID gives each running editor its own file in the shared folder.
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_fileName = m_folder + name + QLatin1String(kSuffix);
    m_lock = std::make_unique<QLockFile>(m_fileName + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0);
    // tryLock(0) does not wait; a lock already held gives up recovery for this editor.
    if (!m_lock->tryLock(0)) {
        LogLine(QStringLiteral("Wiederherstellung: keine Sperre in ") + m_folder);
        m_fileName.clear();
        m_lock.reset();
        return;
    }
    // These signals are connected only after the lock has been taken, so without a lock no write
    // is ever scheduled.
    connect(&m_document, &EditorDocument::changed, this, &RecoveryKeeper::documentChanged);
    connect(&m_document, &EditorDocument::historyChanged, this, &RecoveryKeeper::documentChanged);
}

// A pending write happens now, because the timer ends with the object.
RecoveryKeeper::~RecoveryKeeper()
{
    // An editor that ends with changes it never saved keeps its file: only
    // finish or a saved document removes it.
    if (m_timer.isActive())
        write();
}

void RecoveryKeeper::documentChanged()
{
    if (m_fileName.isEmpty())
        return;
    // An undo back to the saved state cancels any pending write and deletes the file at once.
    if (!m_document.isModified()) {
        m_timer.stop();
        removeOwnFile();
        return;
    }
    // Typing goes on undisturbed: the file is written once the changes rest.
    m_timer.start();
}

// The snapshot is taken when the write runs, not at the change. The modified check is repeated
// because the document may have been saved in between.
void RecoveryKeeper::write()
{
    m_timer.stop();
    if (m_fileName.isEmpty() || !m_document.isModified())
        return;
    try {
        // A failed write is only logged; the file from the previous successful write stays.
        WriteFileAtomically(m_fileName, RecoveryText({ m_document.snapshot(), m_document.documentName(), m_hostFile }));
    } catch (const FileError& error) {
        LogLine(QStringLiteral("Wiederherstellung: ") + QString::fromUtf8(error.what()));
    }
}

void RecoveryKeeper::flush()
{
    if (m_timer.isActive())
        write();
}

// Deletes the file even while the document is modified, unlike the destructor.
void RecoveryKeeper::finish()
{
    m_timer.stop();
    removeOwnFile();
}

void RecoveryKeeper::removeOwnFile()
{
    if (!m_fileName.isEmpty() && QFileInfo::exists(m_fileName))
        QFile::remove(m_fileName);
}

// Files come newest first (QDir::Time). Own and already-held files are skipped, so a second call
// lists only new orphans.
QList<RecoveryKeeper::Orphan> RecoveryKeeper::orphans()
{
    QList<Orphan> found;
    if (m_folder.isEmpty())
        return found;
    const QFileInfoList files = QDir(m_folder).entryInfoList(
        { QStringLiteral("*") + QLatin1String(kSuffix) }, QDir::Files, QDir::Time);
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        if (path == m_fileName || m_orphanFiles.contains(path))
            continue;
        // A lock that can be taken belongs to an editor that no longer runs.
        auto lock = std::make_shared<QLockFile>(path + QStringLiteral(".lock"));
        lock->setStaleLockTime(0);
        // A lock another running editor holds means the file is left alone.
        if (!lock->tryLock(0))
            continue;
        std::optional<RecoveredDocument> document;
        try {
            document = ReadRecoveryText(ReadFileBytes(path));
        } catch (const FileError& error) {
            LogLine(QStringLiteral("Wiederherstellung: ") + QString::fromUtf8(error.what()));
        }
        if (!document) {
            // What cannot be read can never be offered; it would only be asked about again.
            LogLine(QStringLiteral("Wiederherstellung: unlesbare Datei entfernt: ") + path);
            // The lock still held here is released when the local shared_ptr goes, because
            // QLockFile's destructor unlocks.
            QFile::remove(path);
            continue;
        }
        // A file of another host (or of a normal run when this one is a host edit) stays on disk.
        // Its lock is dropped with the local pointer, leaving it for a matching editor.
        if (document->hostFile != m_hostFile)
            continue;
        // Locks and paths are kept in parallel lists at the same index; release depends on that.
        m_orphanLocks.append(lock);
        m_orphanFiles.append(path);
        found.append({ path, *document });
    }
    return found;
}

void RecoveryKeeper::release(const Orphan& orphan)
{
    // The file is deleted before its lock is given up, so no other editor can lock and offer it in
    // between.
    QFile::remove(orphan.fileName);
    const qsizetype index = m_orphanFiles.indexOf(orphan.fileName);
    if (index >= 0) {
        m_orphanLocks.at(index)->unlock();
        m_orphanLocks.removeAt(index);
        m_orphanFiles.removeAt(index);
    }
}

void RecoveryKeeper::take(const Orphan& orphan)
{
    release(orphan);
    // The recovered changes are this editor's unsaved changes now.
    write();
}

void RecoveryKeeper::discard(const Orphan& orphan)
{
    release(orphan);
}

} // namespace fenster
