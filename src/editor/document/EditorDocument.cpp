/*
 * Keeps the window model, the three texts and the selection in step, and turns every emitted
 * changed into an undo step. An edit changes the model, then UpdateAll writes the description from
 * it and emits changed; recordChange, connected first in the constructor, stores a snapshot of the
 * whole state and emits historyChanged only when the history's visible state moved. undo, redo and
 * take all go through restore, which rebuilds the model from the snapshot and emits changed while
 * m_restoring blocks a new step. loadTexts and setMemo1 both treat an empty description as the
 * default window.
 */
#include "EditorDocument.h"

#include "Description.h"
#include "WindowState.h"

#include <QElapsedTimer>

namespace fenster {

namespace {

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

EditorDocument::EditorDocument(QObject* parent)
    : QObject(parent)
    , m_model(std::make_unique<TFenster>())
{
    // The description is written before the history starts, so the first snapshot already holds
    // the text that matches the model.
    m_memo1 = Utf8(WriteDescription(*m_model, m_selectedRow, m_selectedField));
    m_history.reset(snapshot());
    // First of all receivers, so that the step is taken before any view
    // reacts to the change.
    connect(this, &EditorDocument::changed, this, &EditorDocument::recordChange);
}

EditorDocument::~EditorDocument() = default;

std::optional<QString> EditorDocument::loadTexts(
    const QString& description, const QString& symbols, const QString& dimensionLines, KeepDescription keep)
{
    m_memo1 = description;
    m_memo2 = symbols;
    m_memo3 = dimensionLines;
    // The selection goes to the first field before reading, so SelectField below positions the
    // cursors there whatever the text was.
    m_selectedRow = 1;
    m_selectedField = 1;
    m_selectedSymbol = -1;
    m_selectedDimLine = 0;
    std::optional<QString> error;
    if (m_memo1.isEmpty()) {
        m_model = std::make_unique<TFenster>();
        // An empty text never stays empty: keep is forced to No, so the default window's
        // description is written back.
        keep = KeepDescription::No;
    } else {
        error = readModelFromText();
    }
    SelectField();
    // A refused text is never rewritten, since the model holds only what was read up to the
    // refusal; with keep Yes a read text also stays untouched.
    if (keep == KeepDescription::No && !error)
        m_memo1 = Utf8(WriteDescription(*m_model, m_selectedRow, m_selectedField));
    // One changed for the whole load, so the load is a single undo step.
    emit changed();
    return error;
}

void EditorDocument::setDocumentName(const QString& name)
{
    if (name == m_documentName)
        return;
    m_documentName = name;
    emit documentNameChanged();
}

DocumentSnapshot EditorDocument::snapshot() const
{
    return { m_memo1, m_memo2, m_memo3, m_selectedRow, m_selectedField, CaptureWindow(*m_model), m_leftMargin,
        m_bottomMargin, m_edgeDimensions, m_viewOutside, m_titleBlock };
}

void EditorDocument::recordChange()
{
    if (m_restoring)
        return;
    const bool wasModified = m_history.isModified();
    const std::size_t steps = m_history.stepCount();
    const bool couldUndo = m_history.canUndo();
    const bool couldRedo = m_history.canRedo();
    qint64 now = 0;
    if (m_clock) {
        now = m_clock();
    } else {
        // A function-local static, so one timer serves every document; it starts on the first
        // change recorded without an injected clock.
        static QElapsedTimer clock;
        if (!clock.isValid())
            clock.start();
        now = clock.elapsed();
    }
    m_history.record(snapshot(), m_mergeKeySource ? m_mergeKeySource() : QString(), now);
    // A change merged into the last step, for example a further keystroke in the same field,
    // leaves the step count and undo state alone, so no historyChanged is sent for it.
    if (wasModified != m_history.isModified() || steps != m_history.stepCount() || couldUndo != m_history.canUndo()
        || couldRedo != m_history.canRedo())
        emit historyChanged();
}

void EditorDocument::restore(const DocumentSnapshot& state)
{
    m_memo1 = state.description;
    m_memo2 = state.symbols;
    m_memo3 = state.dimensionLines;
    m_selectedRow = state.selectedRow;
    m_selectedField = state.selectedField;
    // The snapshot carries no list selection, so both lists come back with nothing selected.
    m_selectedSymbol = -1;
    m_selectedDimLine = 0;
    m_leftMargin = state.leftMargin;
    m_bottomMargin = state.bottomMargin;
    m_edgeDimensions = state.edgeDimensions;
    m_viewOutside = state.viewOutside;
    m_titleBlock = state.titleBlock;
    // The model comes back as it was, with what its text does not carry.
    m_model = BuildWindow(state.model);
    SelectField();
    // recordChange is called directly inside the emit, so the flag keeps the restored state from
    // being recorded as a new step while the views still redraw.
    m_restoring = true;
    emit changed();
    m_restoring = false;
    emit historyChanged();
}

void EditorDocument::take(const DocumentSnapshot& state, const QString& documentName)
{
    restore(state);
    setDocumentName(documentName);
    // Clean::No: the taken state counts as modified, since no file holds it.
    resetHistory(UndoHistory::Clean::No);
}

void EditorDocument::undo()
{
    if (const auto state = m_history.undo())
        restore(*state);
}

void EditorDocument::redo()
{
    if (const auto state = m_history.redo())
        restore(*state);
}

void EditorDocument::markClean()
{
    m_history.markClean();
    emit historyChanged();
}

void EditorDocument::resetHistory(UndoHistory::Clean clean)
{
    m_history.reset(snapshot(), clean);
    emit historyChanged();
}

void EditorDocument::setTitleBlock(const TitleBlockTexts& texts)
{
    // Equal texts emit nothing, so no step is recorded for them.
    if (texts == m_titleBlock)
        return;
    m_titleBlock = texts;
    emit changed();
}

void EditorDocument::setViewOutside(bool outside)
{
    if (outside == m_viewOutside)
        return;
    m_viewOutside = outside;
    emit changed();
}

void EditorDocument::setEdgeDimensions(bool shown)
{
    if (shown == m_edgeDimensions)
        return;
    m_edgeDimensions = shown;
    emit changed();
}

void EditorDocument::setMemo1(const QString& text)
{
    // A non-empty text is not read here; the model stays as it was until Auswerten1Click.
    m_memo1 = text;
    if (m_memo1.isEmpty()) {
        m_model = std::make_unique<TFenster>();
        m_selectedRow = 1;
        m_selectedField = 1;
        m_memo1 = Utf8(WriteDescription(*m_model, m_selectedRow, m_selectedField));
    }
    emit changed();
}

void EditorDocument::setMemo2(const QString& text)
{
    m_memo2 = text;
    emit changed();
}

void EditorDocument::setMemo3(const QString& text)
{
    m_memo3 = text;
    emit changed();
}

void EditorDocument::setSelection(int row, int field)
{
    // No changed: the UpdateAll that follows records and announces the new selection.
    m_selectedRow = row;
    m_selectedField = field;
}

void EditorDocument::setSelectedSymbol(int index)
{
    m_selectedSymbol = index;
    emit changed();
}

void EditorDocument::setSelectedDimLine(int number)
{
    m_selectedDimLine = number;
    emit changed();
}

void EditorDocument::setMargins(int left, int bottom)
{
    m_leftMargin = left;
    m_bottomMargin = bottom;
}

void EditorDocument::SelectField()
{
    PositionCursors(*m_model, m_selectedRow, m_selectedField);
}

void EditorDocument::UpdateAll()
{
    m_memo1 = Utf8(WriteDescription(*m_model, m_selectedRow, m_selectedField));
    emit changed();
}

std::optional<QString> EditorDocument::readModelFromText()
{
    ReadResult result = ReadDescription(m_memo1.toStdString());
    // The model is replaced even when the reader reports an error.
    m_model = std::move(result.model);
    if (result.error)
        return Utf8(*result.error);
    return std::nullopt;
}

std::optional<QString> EditorDocument::Auswerten1Click()
{
    // A refused text returns before UpdateAll, so the description is not rewritten and changed is
    // not emitted.
    if (auto error = readModelFromText())
        return error;
    SelectField();
    UpdateAll();
    return std::nullopt;
}

} // namespace fenster
