// Feeds arbitrary bytes to the settings companion's reader and writer. Once
// written, the settings (numbers, title block texts, the view) must read
// back as written and a second write must change nothing.

#include "CodePage.h"
#include "DocumentSettings.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fenster;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DocumentSettings read = ParseDocumentSettings(bytes);

    // Settings taken from the input itself, so that the fuzzer reaches odd
    // values too.
    DocumentSettings settings;
    settings.Randlinks = size > 0 ? int(data[0]) - 100 : 7;
    settings.Randunten = read.Randlinks;
    settings.Bemassung = !read.Bemassung;
    settings.Projekt = read.Kunde.value_or(QString());
    settings.Kunde = SettingsText(DecodeWindows1252(bytes.left(24)));
    settings.Position = SettingsText(QString::fromUtf8(bytes.right(12)));
    settings.Stueck = read.Stueck.value_or(QString());
    settings.Bearbeiter = read.Bearbeiter.value_or(QString());
    settings.AnsichtAussen = !read.AnsichtAussen.value_or(false);
    // An empty field is not added to a file that lacks it: nothing and
    // empty read alike.
    const auto same = [](const DocumentSettings& a, const DocumentSettings& b) {
        const auto text = [](const std::optional<QString>& t) { return t.value_or(QString()); };
        return a.Randlinks == b.Randlinks && a.Randunten == b.Randunten && a.Bemassung == b.Bemassung
            && text(a.Projekt) == text(b.Projekt) && text(a.Kunde) == text(b.Kunde)
            && text(a.Position) == text(b.Position) && text(a.Stueck) == text(b.Stueck)
            && text(a.Bearbeiter) == text(b.Bearbeiter)
            && a.AnsichtAussen.value_or(false) == b.AnsichtAussen.value_or(false);
    };

    const QByteArray written = UpdateDocumentSettings(bytes, settings);
    if (!same(ParseDocumentSettings(written), settings))
        std::abort();
    if (UpdateDocumentSettings(written, settings) != written)
        std::abort();
    return 0;
}
