// The commands of "&Bemaßung" and "&Symbole" that edit a selected record of
// the dimension line list or the symbol list.

#include "Interaction.h"

#include "DrawingArea.h"
#include "EditorDocument.h"

#include "Annotations.h"
#include "Dialogs.h"

#include <cstdlib>

namespace fenster {

namespace {

QString WithoutRecord(const QString& list, AnnotationList kind, int index)
{
    // Converts to std::string and back around the list function of the same name in the enclosing
    // namespace.
    return QString::fromStdString(fenster::WithoutRecord(list.toStdString(), kind, index));
}

} // namespace

void Interaction::Symbollschen1Click()
{
    if (m_document.SelectedSymbol() == -1) {
        reportError(QStringLiteral("Es wurde kein Symbol ausgewählt!"));
        return;
    }
    const QString list = WithoutRecord(m_document.Memo2(), AnnotationList::Symbols, m_document.SelectedSymbol());
    // The setter runs only when removing the record changed the text.
    if (list != m_document.Memo2())
        m_document.setMemo2(list);
    // The selection is cleared even when nothing was removed.
    m_document.setSelectedSymbol(-1);
    repaint();
}

void Interaction::rewriteSelectedSymbol(bool grow)
{
    const int selected = m_document.SelectedSymbol();
    if (selected < 0) {
        reportError(QStringLiteral("Kein Symbol ausgewählt!"));
        return;
    }
    const std::string list = m_document.Memo2().toStdString();
    // A failed grow or shrink reports its error text and leaves the list unchanged.
    const ListRewrite rewrite = grow ? GrowSymbol(list, selected) : ShrinkSymbol(list, selected);
    if (!rewrite.ok()) {
        reportError(QString::fromStdString(rewrite.error));
        return;
    }
    m_document.setMemo2(QString::fromStdString(rewrite.list));
    repaint();
}

void Interaction::Symbolvergrern1Click()
{
    rewriteSelectedSymbol(true);
}

void Interaction::Symbolverkleiner1Click()
{
    rewriteSelectedSymbol(false);
}

void Interaction::Masslinielschen1Click()
{
    m_document.setSelectedSymbol(-1);
    const int selected = m_document.SelectedDimLine();
    // The dimension-line selection is counted from 1 and 0 or below means none, hence selected - 1
    // for the zero-based record index.
    if (selected <= 0) {
        reportError(QStringLiteral("Keine Maßlinie ausgewählt!"));
        return;
    }
    // The number stays: the record that moves up into its place is selected next.
    const QString list = WithoutRecord(m_document.Memo3(), AnnotationList::DimensionLines, selected - 1);
    if (list != m_document.Memo3())
        m_document.setMemo3(list);
    repaint();
}

void Interaction::Mazahleneinstellen1Click()
{
    const int selected = m_document.SelectedDimLine();
    // Only available in dimension-line mouse mode.
    if (m_mouseMode != MouseMode::DimensionLine || selected <= 0) {
        reportError(QStringLiteral("Keine Maßlinie ausgewählt!"));
        return;
    }
    const std::string list = m_document.Memo3().toStdString();
    if (RecordSpans(list, AnnotationList::DimensionLines).empty()) {
        reportError(QStringLiteral("Keine Maßlinie ausgewählt!"));
        return;
    }
    const RecordReading<DimensionRecord> reading = ReadDimensionRecord(list, selected);
    if (!reading.value) {
        reportError(QString::fromStdString(reading.error));
        return;
    }
    const DimensionRecord& record = *reading.value;
    std::optional<int> horizontal;
    std::optional<int> vertical;
    // A horizontal value is offered only when dy is nonzero, a vertical one only when dx is
    // nonzero. For example, x1=10, x2=250 and dy=5 offer 240.
    if (record.dy != 0)
        horizontal = std::abs(record.x2 - record.x1);
    if (record.dx != 0)
        vertical = std::abs(record.y2 - record.y1);
    if (!EditDimensionValues(m_window, horizontal, vertical))
        return;
    // A length that was not offered is passed as 1.
    const ListRewrite rewrite = SetDimensionLengths(list, selected, horizontal.value_or(1), vertical.value_or(1));
    if (!rewrite.ok()) {
        reportError(QString::fromStdString(rewrite.error));
        return;
    }
    m_document.setMemo3(QString::fromStdString(rewrite.list));
    repaint();
}

} // namespace fenster
