// fensterdaten-cli serve from outside: a host's stream of requests, good and
// bad mixed, answered one line each, in order, with the service going on.

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using fenster::test::ProcessOptions;
using fenster::test::RunProgram;

// Compact output keeps each request on one input line, since the serve input is split into
// requests line by line and indented JSON would spread one request over several lines.
QByteArray Json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The whole batch goes to one serve process through standard input, so a failing request must
// leave the service running for the ones after it. The answers are matched to the cases by
// position only, so an extra or missing answer line breaks every later comparison.
TEST(CliServe, AnswersMixedRequestsInOrderAndCarriesOn)
{
    fenster::test::TemporaryFolder folder;
    const QDir dir(folder.path());
    const QString example = QStringLiteral(FENSTER_EXAMPLES "/Tuer-Links.Fnt");
    // This fixture stays in the folder, so it is expected in the final file listing alongside the
    // pictures.
    const QString badWidth = fenster::test::WriteBytes(folder.filePath("bad.Fnt"), "1000,1000,1,1000,1,x,F;");

    struct Case {
        const char* name;
        QByteArray line;
        bool ok;
        const char* output; // relative to the folder; written when ok
        const char* errorPart; // a piece of the message when not ok
    };
    // Absolute paths inside the temporary folder, used both in the requests and to check the
    // output field of each answer.
    const auto out = [&dir](const char* name) { return dir.filePath(QLatin1String(name)); };
    // The ids vary in type (number, string, nested object) to show they are echoed unchanged, and
    // two good requests come after a run of failures to show the service still draws.
    const Case cases[] = {
        { "a file at a constant scale",
            Json({ { "id", 1 }, { "input", example }, { "output", out("a.png") }, { "scale", 5 } }), true, "a.png",
            nullptr },
        { "malformed JSON", QByteArray("{\"id\": 2, \"input\": "), false, nullptr, "kein gültiges JSON" },
        { "the text itself, 24-bit BMP with dimensions",
            Json({ { "id", "drei" }, { "description", "2000,1500,2,1000,2,700,L,F,K;800,V;1000,1,1500,R,F;" },
                { "output", out("b.bmp") }, { "scale", 2.5 }, { "dimensions", true } }),
            true, "b.bmp", nullptr },
        { "not an object", QByteArray("[1, 2, 3]"), false, nullptr, "JSON-Objekt" },
        { "a field width that is not a number",
            Json({ { "id", 5 }, { "input", badWidth }, { "output", out("c.png") } }), false, nullptr,
            "Fehler in Datendatei!" },
        { "a file that is not there",
            Json({ { "id", 6 }, { "input", out("fehlt.Fnt") }, { "output", out("d.png") } }), false, nullptr,
            "fehlt.Fnt" },
        { "a scale of 0", Json({ { "id", 7 }, { "input", example }, { "output", out("e.png") }, { "scale", 0 } }),
            false, nullptr, "Ungültige Anfrage" },
        { "an unknown key",
            Json({ { "id", 8 }, { "input", example }, { "output", out("f.png") }, { "massstab", 5 } }), false,
            nullptr, "massstab" },
        { "both input and description",
            Json({ { "id", 9 }, { "input", example }, { "description", "1000,1000,1,1000,1,1000,F;" },
                { "output", out("g.png") } }),
            false, nullptr, "entweder" },
        { "a folder that is not there",
            Json({ { "id", 10 }, { "input", example }, { "output", out("nirgends/h.png") } }), false, nullptr,
            "h.png" },
        { "a text that draws nothing",
            Json({ { "id", 11 }, { "description", "   " }, { "output", out("i.svg") } }), false, nullptr,
            "nicht gezeichnet" },
        { "a true-scale sheet after all the failures",
            Json({ { "id", QJsonObject { { "auftrag", 12 } } }, { "input", example }, { "output", out("j.pdf") },
                { "paper", "A4-quer" }, { "ratio", "1:20" } }),
            true, "j.pdf", nullptr },
        { "a box", Json({ { "id", 13 }, { "input", example }, { "output", out("k.png") }, { "size", "320x240" } }),
            true, "k.png", nullptr },
    };
    // The input stops after the last request with no closing command, so end of input alone must
    // end the service with status 0.
    QByteArray input;
    for (const Case& c : cases)
        input += c.line + "\n\n"; // blank lines ask nothing
    ProcessOptions options;
    options.input = input;
    const auto run = RunProgram(QStringLiteral(FENSTER_CLI), { "serve" }, options);
    ASSERT_EQ(run.status, 0) << "end of input ends the service: " << run.err;

    // Trimming drops the final newline so the split yields one entry per answer; an answer to a
    // blank line would make the count check fail.
    const QList<QByteArray> lines = QByteArray::fromStdString(run.out).trimmed().split('\n');
    ASSERT_EQ(lines.size(), qsizetype(std::size(cases))) << run.out;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        QJsonParseError error;
        const QJsonDocument answer = QJsonDocument::fromJson(lines[qsizetype(i)], &error);
        // Each answer must be a complete JSON document on its own line.
        ASSERT_EQ(error.error, QJsonParseError::NoError) << lines[qsizetype(i)].toStdString();
        const QJsonObject object = answer.object();
        // The id comes back as it was sent; a line that is no object has none.
        const QJsonDocument request = QJsonDocument::fromJson(c.line);
        const QJsonValue id = request.isObject() ? request.object().value("id") : QJsonValue(QJsonValue::Null);
        // value() of a missing key is undefined, which never equals null, so the answer must carry
        // an explicit null id when the request had none.
        EXPECT_EQ(object.value("id"), id.isUndefined() ? QJsonValue(QJsonValue::Null) : id);
        EXPECT_EQ(object.value("ok").toBool(), c.ok) << lines[qsizetype(i)].toStdString();
        if (c.ok) {
            // The answer names the requested absolute path, and that file must exist afterwards.
            EXPECT_EQ(object.value("output").toString(), out(c.output));
            EXPECT_TRUE(QFileInfo(out(c.output)).isFile());
            EXPECT_FALSE(object.contains("error"));
        } else {
            // A failure carries only an error, matched by a fragment so its full wording can
            // change.
            EXPECT_FALSE(object.contains("output"));
            EXPECT_TRUE(object.value("error").toString().contains(QString::fromUtf8(c.errorPart)))
                << object.value("error").toString().toStdString();
        }
    }
    // Nothing but the pictures of the good requests (and the fixture).
    EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList { "a.png", "b.bmp", "bad.Fnt", "j.pdf", "k.png" }));
    // Qt must be able to read the BMP, and byte 28, the bits-per-pixel field of the BMP info
    // header, must be 24.
    EXPECT_FALSE(QImage(out("b.bmp")).isNull());
    EXPECT_EQ(fenster::test::ReadBytes(out("b.bmp")).at(28), 24) << "a 24-bit BMP";
}

// A request means what render's options of the same names mean: the same
// picture, byte for byte.
TEST(CliServe, DrawsWhatRenderDraws)
{
    fenster::test::TemporaryFolder folder;
    const QString example = QStringLiteral(FENSTER_EXAMPLES "/Dreiteilig-mit-Sprossen.Fnt");
    struct Case {
        const char* name;
        QJsonObject keys;
        QStringList options;
    };
    // Each case pairs request keys with the render options of the same meaning; the third case
    // names one empty file for both lists.
    const Case cases[] = {
        { "scale with dimensions", { { "scale", 4 }, { "dimensions", true } }, { "--scale", "4", "--dimensions" } },
        { "box without dimensions", { { "size", "400x300" }, { "dimensions", false } }, { "--size", "400x300" } },
        { "no lists", { { "symbols", folder.filePath("leer.txt") }, { "dimlines", folder.filePath("leer.txt") } },
            { "--symbols", folder.filePath("leer.txt"), "--dimlines", folder.filePath("leer.txt") } },
    };
    // Written after the cases are built but before either program runs, so both read the same
    // empty file.
    fenster::test::WriteBytes(folder.filePath("leer.txt"), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes served.png and rendered.png again, replacing the files of the previous
        // case.
        QJsonObject request = c.keys;
        request.insert("id", c.name);
        request.insert("input", example);
        request.insert("output", folder.filePath("served.png"));
        ProcessOptions options;
        options.input = Json(request) + "\n";
        const auto served = RunProgram(QStringLiteral(FENSTER_CLI), { "serve" }, options);
        ASSERT_EQ(served.status, 0) << served.err;
        // A raw substring test, so it relies on the answer being written compactly, with no blank
        // after the colon.
        ASSERT_TRUE(QByteArray::fromStdString(served.out).contains("\"ok\":true")) << served.out;
        const auto rendered = RunProgram(
            QStringLiteral(FENSTER_CLI), QStringList { "render", example, "-o", folder.filePath("rendered.png") } + c.options);
        ASSERT_EQ(rendered.status, 0) << rendered.err;
        // Byte equality means both paths must produce an identical encoding, not just the
        // same-looking picture.
        EXPECT_EQ(fenster::test::ReadBytes(folder.filePath("served.png")),
            fenster::test::ReadBytes(folder.filePath("rendered.png")));
    }
}

} // namespace
