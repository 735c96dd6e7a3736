// fensterdaten-cli render, layout and trace, driven from outside.

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "VectorFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

using Outcome = fenster::test::ProcessOutcome;

// Runs the command line program whose path the build gives as FENSTER_CLI and hands back its exit
// status with its standard output and standard error as std::string, which the tests search with
// find and compare to npos.
Outcome runCli(const QStringList& arguments)
{
    return fenster::test::RunProgram(QStringLiteral(FENSTER_CLI), arguments);
}

// Writes text as raw bytes under name in dir and returns the full path, so a test can build a
// window description and pass it on in one step.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    return fenster::test::WriteBytes(dir.filePath(name), text);
}

// The path of a shipped example; the name goes through Latin-1, so example names must be Latin-1
// to survive the round trip.
QString example(const char* name)
{
    return QStringLiteral(FENSTER_EXAMPLES "/") + QString::fromLatin1(name);
}

// All examples go to one render call; with several inputs, -o names a folder, and each picture is
// named after its input's base name with the format's extension.
TEST(CliRender, EveryExampleRendersInEveryFormat)
{
    QTemporaryDir dir;
    const QStringList examples = QDir(QStringLiteral(FENSTER_EXAMPLES)).entryList({ QStringLiteral("*.Fnt") });
    ASSERT_FALSE(examples.isEmpty());
    QStringList arguments { QStringLiteral("render") };
    for (const QString& name : examples)
        arguments << example(name.toLatin1().constData());
    // A PDF is only checked for being non-empty; an SVG must parse; a PNG or BMP must load and be
    // cropped tightly.
    for (const char* format : { "png", "bmp", "svg", "pdf" }) {
        SCOPED_TRACE(format);
        const QString folder = dir.filePath(QString::fromLatin1(format));
        const Outcome outcome = runCli(arguments + QStringList { "-o", folder, "--format", format, "--dimensions" });
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        for (const QString& name : examples) {
            const QString path = folder + "/" + QFileInfo(name).completeBaseName() + "." + format;
            ASSERT_TRUE(QFileInfo(path).size() > 0) << path.toStdString();
            if (QByteArray(format) == "svg") {
                EXPECT_TRUE(QSvgRenderer(path).isValid());
            } else if (QByteArray(format) != "pdf") {
                const QImage image(path);
                ASSERT_FALSE(image.isNull());
                // Cropped to the drawing: its last row and first column
                // hold drawn pixels.
                bool lastRow = false;
                // A pixel counts as drawn when its gray value is below 250, so light antialiasing
                // at the edge is not taken for background.
                bool firstColumn = false;
                for (int x = 0; x < image.width(); ++x)
                    lastRow = lastRow || qGray(image.pixel(x, image.height() - 1)) < 250;
                for (int y = 0; y < image.height(); ++y)
                    firstColumn = firstColumn || qGray(image.pixel(0, y)) < 250;
                EXPECT_TRUE(lastRow && firstColumn) << path.toStdString();
            }
        }
    }
}

TEST(CliRender, EveryExampleToTrueScaleSheetsAndDxf)
{
    QTemporaryDir dir;
    const QStringList examples = QDir(QStringLiteral(FENSTER_EXAMPLES)).entryList({ QStringLiteral("*.Fnt") });
    ASSERT_FALSE(examples.isEmpty());
    struct Case {
        const char* format;
        QStringList options;
        const char* pageSize; // pdfinfo's words for a PDF; the SVG's size
    };
    // The expected page size is what pdfinfo prints for a PDF, or the width and height attributes
    // at the start of the SVG. Paper names ignore letter case ("a3-QUER"), and a ratio may be
    // written as "25" or as "1:25". The DXF case takes no sheet options.
    const Case cases[] = {
        { "pdf", { "--paper", "A4", "--ratio", "20" }, "595 x 842 pts (A4)" },
        { "pdf", { "--paper", "A3-quer" }, "1191 x 842 pts (A3)" },
        { "svg", { "--ratio", "1:25" }, "width=\"209.973mm\" height=\"297.011mm\"" },
        { "svg", { "--paper", "a3-QUER", "--ratio", "50" }, "width=\"420.031mm\" height=\"297.011mm\"" },
        { "dxf", {}, "" },
    };
    // Each case writes into its own numbered folder, because two cases share a format and would
    // otherwise overwrite each other's files.
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.options.join(' ').toStdString());
        const QString folder = dir.filePath(QString::number(run++));
        QStringList arguments { "render" };
        for (const QString& name : examples)
            arguments << example(name.toLatin1().constData());
        const Outcome outcome = runCli(arguments + QStringList { "-o", folder, "--format", c.format } + c.options);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        QStringList written;
        for (const QString& name : examples) {
            const QString base = QFileInfo(name).completeBaseName();
            const QString path = folder + "/" + base + "." + c.format;
            written << path;
            ASSERT_TRUE(QFileInfo(path).size() > 0) << path.toStdString();
            if (QByteArray(c.format) == "pdf") {
                // Each sheet's text must name the window by its base name and state a ratio ("M
                // 1:").
                EXPECT_TRUE(fenster::test::PdfFileInfo(path).contains(QLatin1String(c.pageSize))) << path.toStdString();
                const QString text = fenster::test::PdfFileText(path);
                EXPECT_TRUE(text.contains(base) && text.contains("M 1:")) << text.toStdString();
            } else if (QByteArray(c.format) == "svg") {
                EXPECT_TRUE(QSvgRenderer(path).isValid()) << path.toStdString();
                QFile svg(path);
                ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
                // The size attributes must appear within the first 400 bytes of the SVG.
                EXPECT_TRUE(svg.read(400).contains(c.pageSize)) << path.toStdString();
            }
        }
        // All DXF files are read in a single ezdxf run. Each must be DXF version AC1015, pass the
        // audit with no errors (-1 when the key is missing), and hold an "Umriss" layer.
        if (QByteArray(c.format) == "dxf") {
            const QJsonObject read = fenster::test::ReadWithEzdxf(QStringLiteral(FENSTER_CHECK_DXF), written);
            for (const QString& path : written) {
                const QJsonObject one = read.value(path).toObject();
                EXPECT_EQ(one.value("version").toString(), QStringLiteral("AC1015")) << path.toStdString();
                EXPECT_EQ(one.value("audit_errors").toInt(-1), 0) << path.toStdString();
                EXPECT_TRUE(one.value("layer_stats").toObject().contains("Umriss")) << path.toStdString();
            }
        }
    }
}

// The window is measured from outside: the PDF is rasterized and the outline's size in pixels is
// compared with the size on paper the ratio gives.
TEST(CliRender, TrueScaleSheetMeasuresTrueFromOutside)
{
    QTemporaryDir dir;
    // 1500 mm high, 1000 mm wide: 75 x 50 mm on the paper at 1:20.
    const QString window = writeFile(dir, "Haus Berger.Fnt", "1500,1000,1,1500,1,1000,V;");
    const QString pdf = dir.filePath("sheet.pdf");
    const Outcome outcome = runCli({ "render", window, "-o", pdf, "--ratio", "20" });
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    // Rasterized at 10 pixels per mm, so A4 portrait (210 × 297 mm) comes out near 2100 × 2970
    // pixels.
    const QImage image = fenster::test::PdfFilePixels(pdf, dir.path());
    // A4 portrait at 10 pixels per mm; the PDF's page is a whole number of points.
    EXPECT_NEAR(image.width(), 2100, 2);
    EXPECT_NEAR(image.height(), 2970, 2);
    const fenster::test::Outline outline = fenster::test::MeasureOutline(image);
    // 1000 mm at 1:20 is 50 mm on paper, which is 500 pixels; 1500 mm gives 750 pixels. The
    // tolerance of 3 leaves room for the pen.
    EXPECT_NEAR(outline.width, 500, 3);
    EXPECT_NEAR(outline.height, 750, 3);
    const QString text = fenster::test::PdfFileText(pdf);
    EXPECT_TRUE(text.contains("Haus Berger") && text.contains("M 1:20")) << text.toStdString();

    // Too large for A4 at 1:5: drawn at the ratio it fits, which the sheet
    // and standard error name; the status stays 0.
    const QString fitted = dir.filePath("fitted.pdf");
    // At 1:5 the window would need 200 × 300 mm plus a title block, which is more than A4 holds.
    const Outcome big = runCli({ "render", window, "-o", fitted, "--ratio", "5" });
    ASSERT_EQ(big.status, 0) << big.err;
    const std::size_t at = big.err.find("is drawn at 1:");
    ASSERT_NE(at, std::string::npos) << big.err;
    // The 14 characters of "is drawn at 1:" are skipped, and the digits up to the next space are
    // taken: "… is drawn at 1:8 …" gives "8".
    const std::string ratio = big.err.substr(at + 14, big.err.find(' ', at + 14) - at - 14);
    EXPECT_GT(std::stoi(ratio), 5);
    EXPECT_TRUE(fenster::test::PdfFileText(fitted).contains(QString::fromStdString("M 1:" + ratio)));
}

// Several windows with an -o ending in .pdf make a single offer: one PDF whose first page is the
// position list, followed by one sheet per window in command line order.
TEST(CliRender, AnOfferIsOnePdfWithThePositionListFirst)
{
    QTemporaryDir dir;
    // Three windows, each with its own companions: the first names its
    // project, customer, position and count, the second looks from outside,
    // the third is too wide for A4 at 1:20.
    const QString a = writeFile(dir, "Küche.Fnt", "1500,1000,1,1500,1,1000,V;");
    // The companion is an INI file with CRLF line ends and UTF-8 text. Its Bemassung=0 turns edge
    // dimensions off. Its Bearbeiter is given again by --bearbeiter, and the sheet is expected to
    // show the option's name.
    writeFile(dir, "Küche.fn4",
        "[Settings]\r\nBemassung=0\r\nProjekt=Neubau M\xC3\xBCller\r\nKunde=Familie Gro\xC3\x9F\r\nPosition=1.1\r\n"
        "Stueck=2\r\nBearbeiter=Anna\r\nFarbe=rot\r\n");
    // 600 high and 800 wide; the list and the sheet give width first ("800 × 600 mm").
    // AnsichtAussen=1 yields "Ansicht von außen".
    const QString b = writeFile(dir, "Bad.Fnt", "600,800,1,600,1,800,L,F;");
    writeFile(dir, "Bad.fn4", "[Settings]\r\nBemassung=0\r\nAnsichtAussen=1\r\nPosition=1.2\r\n");
    // 10000 mm wide is 500 mm at 1:20, more than A4 allows, so this sheet is drawn smaller and
    // marked "verkleinert".
    const QString c = writeFile(dir, "Halle.Fnt", "2000,10000,1,2000,1,10000,V;");
    const QString pdf = dir.filePath("Angebot.pdf");
    const Outcome outcome = runCli({ "render", a, b, c, "-o", pdf, "--paper", "A4", "--ratio", "20", "--bearbeiter",
        "Klaus Weiß" });
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The fitted sheet is named on standard error.
    EXPECT_NE(outcome.err.find("Halle.Fnt: the drawing does not fit A4 at 1:20; sheet 4"), std::string::npos)
        << outcome.err;
    // The .pdf output is one file, not a folder of per-window files.
    ASSERT_FALSE(QFileInfo::exists(dir.filePath("Angebot.pdf/Küche.pdf")));
    // Three sheets plus the position list make four pages.
    EXPECT_EQ(fenster::test::PdfFilePageCount(pdf), 4);

    const QString list = fenster::test::PdfFilePageText(pdf, 1);
    for (const char* entry : { "Positionsliste", "Blatt 1 von 4", "1.1", "Küche", "1000 × 1500 mm", "1.2", "Bad",
             "800 × 600 mm", "Halle", "10000 × 2000 mm" })
        EXPECT_TRUE(list.contains(QString::fromUtf8(entry))) << entry << " in " << list.toStdString();
    // The list keeps the command line order of the windows.
    EXPECT_LT(list.indexOf("Küche"), list.indexOf("Bad"));
    EXPECT_LT(list.indexOf("Bad"), list.indexOf("Halle"));

    // The expected text of one sheet, and the window's width and height in mm, used to check the
    // drawn size against the ratio the sheet states.
    struct Sheet {
        const char* name;
        double width;
        double height;
        std::vector<const char*> fields;
    };
    const Sheet sheets[] = {
        { "Küche", 1000, 1500,
            { "1000 × 1500 mm", "M 1:20", "Blatt 2 von 4", "Ansicht von innen", "Neubau Müller", "Familie Groß", "1.1",
                "Klaus Weiß" } },
        { "Bad", 800, 600, { "800 × 600 mm", "M 1:20", "Blatt 3 von 4", "Ansicht von außen", "1.2", "Klaus Weiß" } },
        { "Halle", 10000, 2000, { "10000 × 2000 mm", "verkleinert", "Blatt 4 von 4", "Ansicht von innen" } },
    };
    // Each sheet carries the current date in dd.MM.yyyy form.
    const QString date = QDate::currentDate().toString("dd.MM.yyyy");
    for (int i = 0; i < 3; ++i) {
        const Sheet& sheet = sheets[i];
        SCOPED_TRACE(sheet.name);
        const QString text = fenster::test::PdfFilePageText(pdf, i + 2);
        EXPECT_TRUE(text.contains(QString::fromUtf8(sheet.name))) << text.toStdString();
        EXPECT_TRUE(text.contains(date)) << text.toStdString();
        for (const char* field : sheet.fields)
            EXPECT_TRUE(text.contains(QString::fromUtf8(field))) << field << " in " << text.toStdString();
        // 1000 mm are 1000/N mm on every sheet, N the one it states.
        const int at = text.indexOf("M 1:");
        ASSERT_GE(at, 0) << text.toStdString();
        // The digits after "M 1:" up to the first non-digit: "M 1:20 Blatt" gives 20.
        const int ratio = text.mid(at + 4).section(QRegularExpression("[^0-9]"), 0, 0).toInt();
        // Only the two windows that fit keep the asked-for 1:20; Halle must show another ratio.
        EXPECT_EQ(ratio == 20, i < 2) << ratio;
        const fenster::test::Outline outline
            = fenster::test::MeasureOutline(fenster::test::PdfFilePagePixels(pdf, dir.path(), i + 2));
        // The drawn width in pixels is mm / ratio × 10: Küche gives 1000 / 20 × 10 = 500.
        EXPECT_NEAR(outline.width, sheet.width / ratio * 10, 3);
        EXPECT_NEAR(outline.height, sheet.height / ratio * 10, 3);
    }
    // The companion's unknown key stays where it was.
    EXPECT_TRUE(fenster::test::ReadBytes(dir.filePath("Küche.fn4")).contains("Farbe=rot"));

    // A window that cannot be read: no offer at all.
    const QString offer2 = dir.filePath("Zwei.pdf");
    // One unreadable window aborts the whole offer with status 2 and names the file, and no PDF is
    // written at all.
    const Outcome missing = runCli({ "render", a, dir.filePath("Fehlt.Fnt"), "-o", offer2, "--ratio", "20" });
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("Fehlt.Fnt"), std::string::npos) << missing.err;
    EXPECT_FALSE(QFileInfo::exists(offer2));
    // Title block options without a sheet are wrong usage.
    const Outcome noSheet = runCli({ "render", a, "-o", dir.filePath("x.png"), "--projekt", "P" });
    EXPECT_EQ(noSheet.status, 1);
    EXPECT_NE(noSheet.err.find("--projekt"), std::string::npos) << noSheet.err;
}

// Each bad sheet option ends with status 1 and a message that names the offending value, and the
// output file is never created. Covered: an unknown paper, ratios that are zero, negative, above
// 10000 or not a number, a ratio for PNG, --scale together with a paper, and paper or --size for
// DXF.
TEST(CliRender, BadSheetOptionsWriteNothing)
{
    QTemporaryDir dir;
    const QString window = writeFile(dir, "w.Fnt", "1000,1000,1,1000,1,1000,V;");
    struct Case {
        QStringList options;
        const char* out;
        int status;
        const char* message;
    };
    const Case cases[] = {
        { { "--paper", "A5" }, "a.pdf", 1, "A5" },
        { { "--paper", "Letter", "--ratio", "20" }, "a.svg", 1, "Letter" },
        { { "--ratio", "0" }, "a.pdf", 1, "\"0\"" },
        { { "--ratio", "-3" }, "a.pdf", 1, "\"-3\"" },
        { { "--ratio", "10001" }, "a.pdf", 1, "10001" },
        { { "--ratio", "abc" }, "a.pdf", 1, "abc" },
        { { "--ratio", "20" }, "a.png", 1, "png" },
        { { "--paper", "A4", "--scale", "5" }, "a.pdf", 1, "--scale" },
        { { "--paper", "A4" }, "a.dxf", 1, "DXF" },
        { { "--size", "300x200" }, "a.dxf", 1, "DXF" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString() + " " + c.out);
        const QString out = dir.filePath(c.out);
        const Outcome outcome = runCli(QStringList { "render", window, "-o", out } + c.options);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    // What draws nothing and a bad field width, as for the pictures.
    const QString empty = writeFile(dir, "empty.Fnt", "");
    // A text that draws nothing fails with status 2 even when a sheet is asked for.
    const Outcome nothing = runCli({ "render", empty, "-o", dir.filePath("e.pdf"), "--paper", "A4" });
    EXPECT_EQ(nothing.status, 2);
    EXPECT_NE(nothing.err.find("nothing to draw"), std::string::npos) << nothing.err;
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("e.pdf")));
    // A data error ends with status 137 and the German message on standard output, for sheets and
    // for DXF alike, and leaves no file.
    const QString bad = writeFile(dir, "bad.Fnt", "1000,1000,1,1000,1,F;");
    for (const char* out : { "bad.pdf", "bad.dxf" }) {
        const Outcome outcome = runCli({ "render", bad, "-o", dir.filePath(out), "--format",
            QByteArray(out).endsWith("pdf") ? "pdf" : "dxf" });
        EXPECT_EQ(outcome.status, 137) << out;
        EXPECT_EQ(outcome.out, "Fehler in Datendatei!\n") << out;
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(out)));
    }
}

TEST(CliRender, ConstantScaleAndFittedSizes)
{
    QTemporaryDir dir;
    // 1000 mm high and 500 mm wide, with one fixed field.
    const QString description = writeFile(dir, "w.Fnt", "1000,500,1,1000,1,500,V;");
    // 5 mm per pixel: the outline is 100 x 200 pixels, plus the pen's
    // overhang; the crop stops one column short on the right.
    ASSERT_EQ(runCli({ "render", description, "-o", dir.filePath("a.png"), "--scale", "5" }).status, 0);
    const QImage constant(dir.filePath("a.png"));
    EXPECT_NEAR(constant.width(), 101, 2);
    EXPECT_NEAR(constant.height(), 201, 2);
    ASSERT_EQ(runCli({ "render", description, "-o", dir.filePath("b.png"), "--scale", "2.5" }).status, 0);
    EXPECT_NEAR(QImage(dir.filePath("b.png")).height(), 401, 2);
    // --size fits the drawing into exactly the given canvas.
    ASSERT_EQ(runCli({ "render", description, "-o", dir.filePath("c.bmp"), "--size", "320x240" }).status, 0);
    const QImage fitted(dir.filePath("c.bmp"));
    EXPECT_EQ(fitted.size(), QSize(320, 240));
    EXPECT_EQ(fitted.depth(), 32); // as loaded; the file holds 24 bits
    QFile bmp(dir.filePath("c.bmp"));
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    const QByteArray header = bmp.read(30);
    // Byte 28 of a BMP file is the bit count in its info header; the file is written with 24 bits,
    // although Qt loads it as 32.
    EXPECT_EQ(uchar(header[28]), 24);
}

// Render, layout and trace all end with 137 on a data error. Layout and trace may print before
// they fail, so only the end of their output is checked.
TEST(CliRender, BadFieldWidthEndsWith137)
{
    QTemporaryDir dir;
    const QString bad = writeFile(dir, "bad.Fnt", "1000,1000,1,1000,1,F;");
    const Outcome single = runCli({ "render", bad, "-o", dir.filePath("bad.png") });
    EXPECT_EQ(single.status, 137);
    EXPECT_EQ(single.out, "Fehler in Datendatei!\n");
    for (const char* command : { "layout", "trace" }) {
        const Outcome outcome = runCli({ command, bad });
        EXPECT_EQ(outcome.status, 137) << command;
        EXPECT_TRUE(outcome.out.ends_with("Fehler in Datendatei!\n")) << command;
    }
}

// With several inputs, render goes on past a bad or missing file. The exit status reports the
// failure: 137 when a data error occurred, even alongside a missing file, and 2 when a file could
// only not be read.
TEST(CliRender, SeveralFilesGoOnPastAFailure)
{
    QTemporaryDir dir;
    const QString good = writeFile(dir, "good.Fnt", "1000,1000,1,1000,1,1000,L,F,K;");
    const QString bad = writeFile(dir, "bad.Fnt", "1000,1000,1,1000,1,x,F;");
    const QString missing = dir.filePath("missing.Fnt");
    const QString later = writeFile(dir, "later.Fnt", "1000,1000,1,1000,1,1000,V;");
    // An -o without an extension is a folder; pictures default to PNG and are named after their
    // input.
    const QString out = dir.filePath("out");
    const Outcome outcome = runCli({ "render", good, bad, missing, later, "-o", out });
    EXPECT_EQ(outcome.status, 137);
    // Data errors on standard output are prefixed with the file's name.
    EXPECT_NE(outcome.out.find("bad.Fnt: Fehler in Datendatei!"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.err.find("missing.Fnt"), std::string::npos) << outcome.err;
    EXPECT_TRUE(QFileInfo::exists(out + "/good.png"));
    EXPECT_TRUE(QFileInfo::exists(out + "/later.png"));
    EXPECT_FALSE(QFileInfo::exists(out + "/bad.png"));

    const Outcome unreadable = runCli({ "render", good, missing, "-o", out });
    EXPECT_EQ(unreadable.status, 2);
}

// Render never succeeds silently: a text that draws nothing and a picture
// beyond the size limits are named and leave no file (an old one stays as it
// was); two files of one name for one folder are refused before anything is
// written.
TEST(CliRender, RefusesWhatItCannotDrawWhole)
{
    // Each case first puts "old" into the output file, so the test can show that a failed render
    // leaves an existing file untouched.
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray text;
        QStringList options;
        const char* mentions;
    };
    const Case cases[] = {
        { "empty", "", {}, "nothing to draw" },
        { "blanks", "   \r\n  ", {}, "nothing to draw" },
        { "binary", QByteArray("\x00\x01\xff\xfe\x89PNG", 8), {}, "nothing to draw" },
        { "rows without fields", "1000,1000,5,1000;", {}, "nothing to draw" },
        { "blank in a box", "  ", { "--size", "200x200" }, "nothing to draw" },
        { "beyond the size limits", "1000,500,1,1000,1,500,F;", { "--scale", "0.01" }, "choose a larger --scale" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case rewrites the same w.Fnt, so the input and output names stay the same from
        // case to case.
        const QString input = writeFile(dir, "w.Fnt", c.text);
        for (const char* format : { "png", "svg" }) {
            const QString output = dir.filePath(QStringLiteral("w.") + QString::fromLatin1(format));
            fenster::test::WriteBytes(output, "old");
            const Outcome outcome = runCli(QStringList { "render", input, "-o", output } + c.options);
            EXPECT_EQ(outcome.status, 2) << format;
            EXPECT_NE(outcome.err.find(input.toStdString()), std::string::npos) << outcome.err;
            EXPECT_NE(outcome.err.find(c.mentions), std::string::npos) << outcome.err;
            EXPECT_EQ(fenster::test::ReadBytes(output), "old") << format;
        }
    }

    // Same base name in two folders: both named, no folder made, nothing written.
    QDir(dir.path()).mkdir("b");
    const QString first = writeFile(dir, "x.Fnt", "1000,500,1,1000,1,500,F;");
    const QString second = writeFile(dir, "b/x.Fnt", "1000,500,1,1000,1,500,V;");
    const QString other = writeFile(dir, "y.Fnt", "1000,500,1,1000,1,500,V;");
    const QString out = dir.filePath("out");
    // x.Fnt and b/x.Fnt would both become out/x.png. The clash is found before anything is
    // written, so even y.Fnt's picture and the out folder are missing, and the status is 1.
    const Outcome clash = runCli({ "render", other, first, second, "-o", out });
    EXPECT_EQ(clash.status, 1);
    EXPECT_NE(clash.err.find(first.toStdString()), std::string::npos) << clash.err;
    EXPECT_NE(clash.err.find(second.toStdString()), std::string::npos) << clash.err;
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST(CliRender, UsageErrors)
{
    // Each row holds up to six arguments, and nullptr ends a shorter row. Every row must give
    // status 1: no -o, an unknown extension, a zero scale, a size without height, a negative
    // scale, trace without a file, and trace with two files.
    const char* const cases[][6] = {
        { "render", "x.Fnt", nullptr },
        { "render", "x.Fnt", "-o", "x.gif", nullptr },
        { "render", "x.Fnt", "-o", "x.png", "--scale", "0" },
        { "render", "x.Fnt", "-o", "x.png", "--size", "10" },
        { "layout", "x.Fnt", "--scale", "-1", nullptr },
        { "trace", nullptr },
        { "trace", "a.Fnt", "b.Fnt", nullptr },
    };
    for (const auto& c : cases) {
        QStringList arguments;
        for (const char* a : c)
            if (a)
                arguments << QString::fromLatin1(a);
            else
                break;
        EXPECT_EQ(runCli(arguments).status, 1) << arguments.join(' ').toStdString();
    }
}

// Trace prints one line per drawing call, with the pen given as colour/width/style/mode.
TEST(CliTrace, RecordsTheCallsAtConstantScale)
{
    QTemporaryDir dir;
    // At 5 mm per pixel with text 13 pixels high the canvas is
    // rnd(500 / 5 + 130 + 2) = 232 wide and rnd(1000 / 5 + 130 + 2) = 332
    // high; the left margin of 20 pixels is 100 mm, the bottom edge 5 mm up.
    // The unhinged sash is mirrored, so its outline starts at the left.
    const Outcome outcome = runCli({ "trace", writeFile(dir, "w.Fnt", "1000,500,1,1000,1,500,F;") });
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The outline is 100 pixels (500 mm / 5) by 200 pixels (1000 mm / 5), running from the bottom
    // row 331 up to 131 and starting at x = 20, the left margin.
    EXPECT_TRUE(outcome.out.starts_with("polyline pen=dddddd/3/solid/xor 20,331 20,131 120,131 120,331 20,331\n"))
        << outcome.out;
    // Band at 31 mm, glass at 50 mm.
    EXPECT_NE(outcome.out.find("polygon pen=000000/1/solid/copy brush=c0c0c0/solid 26,325 26,137 114,137 114,325\n"),
        std::string::npos)
        << outcome.out;
    // A fitted canvas changes the coordinates, so the trace must differ from the one at constant
    // scale.
    const Outcome fitted = runCli({ "trace", writeFile(dir, "w.Fnt", "1000,500,1,1000,1,500,F;"), "--size", "100x100" });
    ASSERT_EQ(fitted.status, 0);
    EXPECT_NE(fitted.out, outcome.out);
}

// Layout prints JSON. DrawingScale 0.2 is pixels per mm at 5 mm per pixel. Field rectangles have y
// growing upward: row 1, 600 mm high, spans 1..121, and row 2, 400 mm, spans 121..201.
TEST(CliLayout, ReportsScaleOriginsAndFieldRectangles)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "w.Fnt", "1000,1000,2,600,2,500,F;500,T:10;400,1,1000,V;");
    const Outcome outcome = runCli({ "layout", path, "--scale", "5" });
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string& json = outcome.out;
    EXPECT_NE(json.find("\"DrawingScale\": 0.2,"), std::string::npos) << json;
    // Left margin 20 pixels = 100 mm; the first field is 500 mm wide.
    EXPECT_NE(json.find("\"AnnotationOrigin\": {\"x\": 600, \"y\": 5}"), std::string::npos) << json;
    EXPECT_NE(json.find("{\"row\": 1, \"field\": 1, \"left\": 20, \"bottom\": 1, \"right\": 120, \"top\": 121}"),
        std::string::npos)
        << json;
    // The empty field keeps its record.
    EXPECT_NE(json.find("{\"row\": 1, \"field\": 2, \"left\": 120, \"bottom\": 1, \"right\": 220, \"top\": 121}"),
        std::string::npos)
        << json;
    EXPECT_NE(json.find("{\"row\": 2, \"field\": 1, \"left\": 20, \"bottom\": 121, \"right\": 220, \"top\": 201}"),
        std::string::npos)
        << json;
    EXPECT_NE(json.find("\"Crop\": {"), std::string::npos);
    // A fitted canvas has no crop record, unlike a run at constant scale.
    const Outcome fitted = runCli({ "layout", path, "--size", "400x300" });
    ASSERT_EQ(fitted.status, 0);
    EXPECT_EQ(fitted.out.find("\"Crop\""), std::string::npos);
    EXPECT_NE(fitted.out.find("\"CanvasWidth\": 398"), std::string::npos) << fitted.out;
}

TEST(CliOutside, LayoutRectanglesAreMirroredAndTheDxfKeepsItsExtents)
{
    QTemporaryDir dir;
    // Two rows, nothing symmetric: a wide sash hinged left beside a narrow
    // fixed pane, under a transom; with its chains.
    const QString path = writeFile(dir, "w.Fnt", "1000,1500,2,600,2,1000,L,F,K,G;500,V,v:1;400,1,1500,V;");
    // Runs layout at 5 mm per pixel with dimensions and maps each FieldRectTable entry by (row,
    // field); a failed run shows up as an empty map at the size checks.
    const auto rects = [&](const QStringList& extra) {
        const Outcome outcome = runCli(QStringList { "layout", path, "--scale", "5", "--dimensions" } + extra);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(outcome.out));
        std::map<std::pair<int, int>, QJsonObject> result;
        for (const QJsonValue& value : json.object().value("FieldRectTable").toArray()) {
            const QJsonObject rect = value.toObject();
            result[{ rect.value("row").toInt(), rect.value("field").toInt() }] = rect;
        }
        return result;
    };
    const auto inside = rects({});
    const auto outside = rects({ "--outside" });
    ASSERT_EQ(inside.size(), 3u);
    ASSERT_EQ(outside.size(), 3u);
    // The window's edges from the inside view's fields.
    int left = 1 << 30, right = -(1 << 30);
    for (const auto& [key, rect] : inside) {
        left = std::min(left, rect.value("left").toInt());
        right = std::max(right, rect.value("right").toInt());
    }
    const int W = right - left;
    // In the outside view each field is moved to W − x − w and keeps its width and height. At 5 mm
    // per pixel, W = 300: the 1000 mm sash (x 0, w 200) moves to 100, and the 500 mm pane (x 200,
    // w 100) moves to 0.
    for (const auto& [key, in] : inside) {
        const QJsonObject out = outside.at(key);
        const int x = in.value("left").toInt() - left;
        const int w = in.value("right").toInt() - in.value("left").toInt();
        EXPECT_EQ(out.value("left").toInt() - left, W - x - w) << key.first << "," << key.second;
        EXPECT_EQ(out.value("right").toInt() - out.value("left").toInt(), w);
        EXPECT_EQ(out.value("bottom").toInt(), in.value("bottom").toInt());
        EXPECT_EQ(out.value("top").toInt(), in.value("top").toInt());
    }
    // The settings file's switch does the same as the option.
    writeFile(dir, "w.fn4", "[Settings]\r\nAnsichtAussen=1\r\n");
    const auto fromCompanion = rects({});
    for (const auto& [key, out] : outside)
        EXPECT_EQ(fromCompanion.at(key).value("left").toInt(), out.value("left").toInt());
    QFile::remove(dir.filePath("w.fn4"));

    // The trace of the outside view has as many calls as the inside one.
    const Outcome traceIn = runCli({ "trace", path, "--scale", "5" });
    const Outcome traceOut = runCli({ "trace", path, "--scale", "5", "--outside" });
    ASSERT_EQ(traceOut.status, 0) << traceOut.err;
    // Mirroring moves the calls but neither adds nor drops any: the line counts match while the
    // texts differ.
    EXPECT_EQ(std::count(traceIn.out.begin(), traceIn.out.end(), '\n'),
        std::count(traceOut.out.begin(), traceOut.out.end(), '\n'));
    EXPECT_NE(traceIn.out, traceOut.out);

    // ezdxf reads the mirrored CAD file with the drawing's extents
    // unchanged: the window is mirrored about its middle (x = 750 mm in the
    // file, whose origin is the window's lower left corner), so the outline
    // and the chains keep their extents and every other layer's are
    // mirrored about that middle.
    const QString dxfIn = dir.filePath("innen.dxf");
    const QString dxfOut = dir.filePath("aussen.dxf");
    ASSERT_EQ(runCli({ "render", path, "-o", dxfIn, "--dimensions" }).status, 0);
    const Outcome written = runCli({ "render", path, "-o", dxfOut, "--dimensions", "--outside" });
    ASSERT_EQ(written.status, 0) << written.err;
    const QJsonObject read = fenster::test::ReadWithEzdxf(QStringLiteral(FENSTER_CHECK_DXF), { dxfIn, dxfOut });
    const QJsonObject statsIn = read.value(dxfIn).toObject().value("layer_stats").toObject();
    const QJsonObject statsOut = read.value(dxfOut).toObject().value("layer_stats").toObject();
    EXPECT_EQ(read.value(dxfOut).toObject().value("audit_errors").toInt(-1), 0);
    ASSERT_TRUE(statsIn.contains("Umriss") && statsIn.contains("Randbemassung") && statsIn.contains("Oeffnungssymbole"));
    EXPECT_EQ(statsOut.keys(), statsIn.keys());
    // Overall extents of each file as xmin, ymin, xmax, ymax, the same order ezdxf's extents use
    // below: the first two start high and shrink by min, the last two start low and grow by max.
    double all[2][4] = { { 1e9, 1e9, -1e9, -1e9 }, { 1e9, 1e9, -1e9, -1e9 } };
    for (const QString& layer : statsIn.keys()) {
        SCOPED_TRACE(layer.toStdString());
        const QJsonArray a = statsIn.value(layer).toObject().value("extents").toArray();
        const QJsonArray b = statsOut.value(layer).toObject().value("extents").toArray();
        ASSERT_EQ(a.size(), 4);
        ASSERT_EQ(b.size(), 4);
        const bool symmetric = layer == "Umriss" || layer == "Randbemassung";
        // Outline and edge dimensions are symmetric and keep their x range. Every other layer is
        // mirrored about x = 750: a layer spanning 100..400 mm ends up at 1100..1400.
        EXPECT_NEAR(b[0].toDouble(), symmetric ? a[0].toDouble() : 1500 - a[2].toDouble(), 0.15);
        EXPECT_NEAR(b[2].toDouble(), symmetric ? a[2].toDouble() : 1500 - a[0].toDouble(), 0.15);
        EXPECT_NEAR(b[1].toDouble(), a[1].toDouble(), 0.15);
        EXPECT_NEAR(b[3].toDouble(), a[3].toDouble(), 0.15);
        EXPECT_EQ(statsOut.value(layer).toObject().value("counts"), statsIn.value(layer).toObject().value("counts"));
        for (int file = 0; file < 2; ++file)
            for (int i = 0; i < 4; ++i) {
                const double v = (file == 0 ? a : b)[i].toDouble();
                all[file][i] = i < 2 ? std::min(all[file][i], v) : std::max(all[file][i], v);
            }
    }
    // Mirrored layers taken together keep the whole drawing's extents within 0.15 mm.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(all[1][i], all[0][i], 0.15) << i;
    // The opening symbol of the sash hinged left points the other way:
    // the files differ.
    EXPECT_NE(fenster::test::ReadBytes(dxfIn), fenster::test::ReadBytes(dxfOut));
}

} // namespace
