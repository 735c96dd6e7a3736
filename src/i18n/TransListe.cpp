/*
 * Holds a language file's entries in a singly linked list in file order, each node owning the
 * next, with a hash index from source text to the first entry of that source. Add trims both
 * texts, drops a trailing colon, takes the first "&" out of each side as its accelerator key and
 * records the keys given in the caller's set. AddLanguageLine splits a raw line at "~" before Add;
 * LanguageFileLines puts the "&" back at each key and rebuilds the lines, skipping entries without
 * source.
 */
#include "TransListe.h"

#include "LanguageFile.h"

namespace fenster {

namespace {

const QChar Blank = QLatin1Char(' ');
const QChar Ampersand = QLatin1Char('&');
const QChar Tilde = QLatin1Char('~');
const QChar Colon = QLatin1Char(':');

// The character after the first "&", or a blank.
QChar keyAfterFirstAmpersand(const QString& text)
{
    // "Dat&ei" gives 'e'; a trailing "&" gives a blank.
    const qsizetype at = text.indexOf(Ampersand);
    if (at < 0 || at + 1 >= text.size())
        return Blank;
    return text[at + 1];
}

void removeFirstAmpersand(QString& text)
{
    const qsizetype at = text.indexOf(Ampersand);
    if (at >= 0)
        text.remove(at, 1);
}

} // namespace

void InsertAmpersandBefore(QString& text, QChar key)
{
    // "Öffnen" with key 'f' becomes "Ö&ffnen".
    const qsizetype at = text.indexOf(key, 0, Qt::CaseSensitive);
    text.insert(at < 0 ? 0 : at, Ampersand);
}

TTransListe::~TTransListe()
{
    Clear();
}

void TTransListe::Clear()
{
    // The index views the entries' texts: it goes first.
    m_bySource.clear();
    // Unlink iteratively: a long list must not unwind recursively.
    std::unique_ptr<TTransWort> entry = std::move(m_head);
    // Each step moves the next node into entry, destroying the previous node whose own link is
    // already empty.
    while (entry)
        entry = std::move(entry->next);
    m_tail = nullptr;
    m_count = 0;
}

const TTransWort* TTransListe::find(const QString& text) const
{
    return m_bySource.value(QStringView(text), nullptr);
}

void TTransListe::Add(QString source, QString translation, AcceleratorSet& used)
{
    // "Name :  " becomes "Name".
    source = TrimRightBlanks(source);
    if (source.endsWith(Colon)) {
        source.chop(1);
        source = TrimRightBlanks(source);
    }
    // An entry without translation translates to its own text; the source
    // keeps its accelerator so that a rewrite gives the same line back.
    if (translation.isEmpty())
        translation = QString(source).remove(Ampersand);

    QChar sourceKey = keyAfterFirstAmpersand(source);
    // Only ASCII letters are raised here; the translation's key goes through full toUpper.
    if (sourceKey.unicode() >= 'a' && sourceKey.unicode() <= 'z')
        sourceKey = sourceKey.toUpper();
    QChar translationKey = keyAfterFirstAmpersand(translation).toUpper();

    const bool hasSourceKey = sourceKey != Blank;
    const bool hasTranslationKey = translationKey != Blank;
    // Only the translation marks a key: it is kept and recorded, the source key stays blank.
    if (!hasSourceKey && hasTranslationKey) {
        used.insert(translationKey);
        removeFirstAmpersand(translation);
    } else if (hasSourceKey && !hasTranslationKey) {
        // Only the source marks a key: the translation's character at the source's "&" position
        // becomes the key, e.g. "&Datei" and "File" give 'F'. If that key is already used, both
        // keys are dropped.
        const qsizetype k = source.indexOf(Ampersand);
        if (k < translation.size() && translation[k] != Blank)
            translationKey = translation[k];
        if (used.contains(translationKey)) {
            sourceKey = Blank;
            translationKey = Blank;
        } else {
            used.insert(translationKey);
        }
        removeFirstAmpersand(source);
    } else if (hasSourceKey && hasTranslationKey) {
        used.insert(translationKey);
        removeFirstAmpersand(source);
        removeFirstAmpersand(translation);
    }

    auto entry = std::make_unique<TTransWort>();
    entry->source = std::move(source);
    entry->translation = std::move(translation);
    entry->sourceKey = sourceKey;
    entry->translationKey = translationKey;
    TTransWort* added = entry.get();
    if (m_tail)
        m_tail->next = std::move(entry);
    else
        m_head = std::move(entry);
    m_tail = added;
    ++m_count;
    // The key views the moved source inside the node, which lives as long as the list; a later
    // duplicate source is not indexed.
    const QStringView key(added->source);
    if (!m_bySource.contains(key))
        m_bySource.insert(key, added);
}

void AddLanguageLine(TTransListe& list, const QString& line, AcceleratorSet& used)
{
    // Only the first "~" splits; later ones stay in the translation. A line without "~" becomes a
    // translation with empty source, which LanguageFileLines never writes.
    const qsizetype at = line.indexOf(Tilde);
    if (at < 0) {
        list.Add(QString(), TrimBlanks(line), used);
        return;
    }
    list.Add(TrimRightBlanks(line.left(at)), TrimBlanks(line.mid(at + 1)), used);
}

QStringList LanguageFileLines(const TTransListe& list)
{
    QStringList lines;
    for (const TTransWort* entry = list.First(); entry; entry = entry->next.get()) {
        if (entry->source.isEmpty())
            continue;
        QString source = entry->source;
        QString translation = entry->translation;
        // Keys go back in before the comparison, so equal texts such as "Datei" with key 'D' on
        // both sides write "&Datei~".
        if (entry->translationKey != Blank)
            InsertAmpersandBefore(translation, entry->translationKey);
        if (entry->sourceKey != Blank)
            InsertAmpersandBefore(source, entry->sourceKey);
        lines.append(source == translation ? source + Tilde : source + Tilde + translation);
    }
    return lines;
}

} // namespace fenster
