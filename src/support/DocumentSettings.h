#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace fenster {

// The settings companion of a window document (".fn4") or a standard
// window (".st4"): an INI file whose section "Settings" holds the drawing
// margins, the edge dimension switch, the side the drawing is seen from and
// the optional fields of the true-scale sheet's title block. Section and key
// names match without regard to letter case, spaces around names and values
// do not count, and a value that is not a whole number is missing for the
// number keys.
struct DocumentSettings {
    int Randlinks = 20; // pixels: left drawing margin
    int Randunten = 20; // pixels: bottom drawing margin
    bool Bemassung = true; // edge dimensions shown; stored as "1" or "0", any non-zero number is on
    // Title block fields; empty: the field stays blank. Written as UTF-8;
    // a value that is no UTF-8 is read as Windows-1252, as a hand-edited
    // file of the old program would be. Nothing (nullopt) is a key the
    // file lacks, and writing nothing leaves the file's entry as it is, so
    // that a writer that does not know a field never clears it.
    std::optional<QString> Projekt {};
    std::optional<QString> Kunde {};
    std::optional<QString> Position {};
    std::optional<QString> Stueck {}; // "Stück": the number of pieces, as text
    std::optional<QString> Bearbeiter {};
    // "AnsichtAussen": the window as seen from outside, mirrored left to
    // right; stored as "1" or "0", missing (nullopt) is the view from
    // inside; a non-number reads as inside.
    std::optional<bool> AnsichtAussen {};
    friend bool operator==(const DocumentSettings&, const DocumentSettings&) = default;
};

// A title block field as the companion holds it: line breaks, other
// control characters and byte-order marks become blanks, blanks at both
// ends are dropped.
QString SettingsText(const QString& text);

// The settings held by the bytes of a settings file; every key that is
// missing or not a number keeps its default.
DocumentSettings ParseDocumentSettings(const QByteArray& bytes);

// The bytes of a settings file after writing settings into existing: the
// keys are replaced where they stand in the first "Settings" section and
// missing ones are added after its last entry, in the order "Randlinks",
// "Randunten", "Bemassung", then "Projekt", "Kunde", "Position", "Stueck",
// "Bearbeiter", "AnsichtAussen"; a missing section is added at the end. The
// keys after "Bemassung" are written only when settings holds them, and
// added only when they say something (a text, the view from outside), so a
// document that uses none of them keeps the companion the old program
// wrote. Text values are written through SettingsText. Every other byte,
// line breaks and unknown keys included, stays as it was.
QByteArray UpdateDocumentSettings(const QByteArray& existing, const DocumentSettings& settings);

// The settings of the file at path: the defaults when there is no such file.
// Throws FileError when a file is there but cannot be read (a folder, no
// permission, larger than any settings file).
DocumentSettings ReadDocumentSettings(const QString& path);

// Writes settings into the file at path, keeping its other lines; the file
// is replaced only when complete. Throws FileError, also when an existing
// file cannot be read, so that its other lines are never lost.
void WriteDocumentSettings(const QString& path, const DocumentSettings& settings);

} // namespace fenster
