/*
 * Keeps a document's undo history as a vector of snapshots with a present index, plus the index
 * and a copy of the clean state. record drops the redo steps, then either overwrites the present
 * step (merge) or appends one, trimming the oldest beyond kMaxSteps. undo and redo only move the
 * index. isModified compares content with the clean copy, so it still works after the clean step
 * has been dropped.
 */
#include "UndoHistory.h"

namespace fenster {

UndoHistory::UndoHistory(DocumentSnapshot initial)
{
    reset(initial);
}

void UndoHistory::reset(const DocumentSnapshot& state, Clean clean)
{
    m_states.assign(1, state);
    m_present = 0;
    m_lastMergeKey.clear();
    // markClean comes first; for Clean::No both clean values are then cleared, so isModified is
    // true from the start.
    markClean();
    if (clean == Clean::No) {
        m_clean.reset();
        m_cleanState.reset();
    }
}

void UndoHistory::record(const DocumentSnapshot& state, const QString& mergeKey, qint64 nowMs)
{
    DocumentSnapshot& present = m_states[m_present];
    if (state.sameContent(present)) {
        // A new selection alone is no step: undoing the next change brings
        // the document back with the selection it had just before it.
        present.selectedRow = state.selectedRow;
        present.selectedField = state.selectedField;
        present.leftMargin = state.leftMargin;
        present.bottomMargin = state.bottomMargin;
        return;
    }
    m_states.erase(m_states.begin() + qsizetype(m_present) + 1, m_states.end());
    // A step that went back in time never merges, nor does the first step or the clean step, which
    // must stay as it was saved.
    const bool merges = !mergeKey.isEmpty() && mergeKey == m_lastMergeKey && m_present > 0
        && nowMs - m_lastChangeMs >= 0 && nowMs - m_lastChangeMs <= kMergeWindowMs && m_clean != m_present;
    if (merges) {
        present = state;
    } else {
        m_states.push_back(state);
        m_present = m_states.size() - 1;
        // With 501 states the oldest goes and every index moves down one; a clean index of 0 is
        // lost, but m_cleanState remains.
        if (m_states.size() > kMaxSteps) {
            m_states.erase(m_states.begin());
            --m_present;
            if (m_clean)
                m_clean = *m_clean == 0 ? std::nullopt : std::optional<std::size_t>(*m_clean - 1);
        }
    }
    // A clean step that was among the dropped redo steps no longer exists, so its index is
    // cleared.
    if (m_clean && *m_clean >= m_states.size())
        m_clean.reset();
    m_lastMergeKey = mergeKey;
    m_lastChangeMs = nowMs;
}

std::optional<DocumentSnapshot> UndoHistory::undo()
{
    if (!canUndo())
        return std::nullopt;
    --m_present;
    m_lastMergeKey.clear();
    return m_states[m_present];
}

std::optional<DocumentSnapshot> UndoHistory::redo()
{
    if (!canRedo())
        return std::nullopt;
    ++m_present;
    m_lastMergeKey.clear();
    return m_states[m_present];
}

void UndoHistory::markClean()
{
    m_clean = m_present;
    m_cleanState = m_states[m_present];
    // What was saved is never merged with what follows.
    m_lastMergeKey.clear();
}

bool UndoHistory::isModified() const
{
    // Without any clean state, the document always counts as modified.
    return !m_cleanState || !present().sameContent(*m_cleanState);
}

} // namespace fenster
