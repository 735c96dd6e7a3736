/*
 * Fixes how the host's command-line arguments are read. ParamPresent matches a whole argument
 * against a switch word, ignoring case. ParamValue returns the trimmed rest of the first argument
 * that starts with a prefix, or an empty string. DecideRunMode turns these into a RunMode, and
 * DocumentArgument picks a plain document path out of the same list. The last test saves and
 * restores the display and platform environment variables around NeedsOffscreenPlatform and
 * SelectPlatformForRun, because these read and write process-wide state.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

using namespace fenster;

namespace {

TEST(ParamPresent, MatchesWholeArgumentsWithoutRegardToCase)
{
    struct Case {
        const char* name;
        QStringList arguments;
        bool present;
    };
    // Only a full, case-insensitive match counts. A longer word, a trailing blank, or the word
    // appearing after some prefix inside another argument all give false, and an empty list has
    // nothing to match.
    const Case cases[] = {
        { "exact", { "readonly" }, true },
        { "upper case", { "-FILE:x", "READONLY" }, true },
        { "word with suffix", { "readonly2" }, false },
        { "word with prefix", { "xreadonly" }, false },
        { "word with blank", { "readonly " }, false },
        { "absent", { "-FILE:readonly" }, false },
        { "no arguments", {}, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParamPresent(c.arguments, QStringLiteral("readonly")), c.present) << c.name;
    // A one-letter switch matches too, with the case reversed between argument and word.
    EXPECT_TRUE(ParamPresent({ "m" }, QStringLiteral("M")));
}

TEST(ParamValue, TakesTheRestOfTheFirstMatchingArgument)
{
    struct Case {
        const char* name;
        QStringList arguments;
        QString value;
    };
    // The prefix is compared without regard to case, but the value keeps its own case. Leading and
    // trailing blanks and control characters are trimmed, while inner blanks stay. A value that
    // trims to nothing reads the same as a missing argument, and the prefix must stand at the
    // start of the argument.
    const Case cases[] = {
        { "plain", { "-FILE:/tmp/Haus.Fnt" }, "/tmp/Haus.Fnt" },
        { "prefix in lower case keeps the path's case", { "-file:/Tmp/Haus.FNT" }, "/Tmp/Haus.FNT" },
        { "first of several", { "-FILE:a", "-FILE:b" }, "a" },
        { "blanks only count as absent", { "-FILE:   " }, "" },
        { "blanks and control characters trimmed", { "-FILE: \t/x y/z.Fnt \r\n" }, "/x y/z.Fnt" },
        { "path with blanks inside", { "-FILE:/Meine Daten/Haus 1.Fnt" }, "/Meine Daten/Haus 1.Fnt" },
        { "missing", { "readonly" }, "" },
        { "prefix must begin the argument", { "x-FILE:/a" }, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParamValue(c.arguments, QStringLiteral("-FILE:")), c.value) << c.name;
}

TEST(ParamValue, KeepsLongPathsWhole)
{
    // The path is 5 + 400 + 4 = 409 characters long and must come back unchanged.
    const QString path = QStringLiteral("/tmp/") + QString(400, u'a') + QStringLiteral(".bmp");
    EXPECT_EQ(ParamValue({ QStringLiteral("-OUTFILE:") + path }, QStringLiteral("-OUTFILE:")), path);
}

TEST(DecideRunMode, FollowsTheHostArguments)
{
    struct Case {
        const char* name;
        QStringList arguments;
        RunMode mode;
    };
    // The mode needs a non-blank -FILE: value. With it, -OUTFILE: gives RenderOnly even if
    // readonly is also given, readonly alone gives HostReadOnly, and otherwise the run is
    // HostEdit. Without a file, -OUTFILE: and -MASSSTAB: leave the run Normal.
    const Case cases[] = {
        { "nothing", {}, RunMode::Normal },
        { "outfile without file", { "-OUTFILE:/tmp/x.bmp", "readonly" }, RunMode::Normal },
        { "blank file", { "-FILE: ", "-OUTFILE:/tmp/x.bmp" }, RunMode::Normal },
        { "host edit", { "-FILE:/tmp/a.Fnt", "M" }, RunMode::HostEdit },
        { "read-only", { "-FILE:/tmp/a.Fnt", "ReadOnly" }, RunMode::HostReadOnly },
        { "render-only", { "-FILE:/tmp/a.Fnt", "-OUTFILE:/tmp/x.bmp" }, RunMode::RenderOnly },
        { "render-only wins over read-only", { "readonly", "-FILE:/a", "-OUTFILE:/x" }, RunMode::RenderOnly },
        { "masstab alone", { "-MASSSTAB:250" }, RunMode::Normal },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideRunMode(c.arguments), c.mode) << c.name;
}

TEST(DocumentArgument, IsThePlainPathAFileManagerHandsOver)
{
    struct Case {
        const char* name;
        QStringList arguments;
        const char* document;
    };
    // The document is the first argument that is not a host option, not a switch word in any case,
    // not blank, and not the value following a Qt option such as -platform or --style. A file: URL
    // becomes its local path with %20 decoded to a blank; any other path is returned as written.
    const Case cases[] = {
        { "nothing", {}, "" },
        { "a plain path", { "/home/anna/Haus.Fnt" }, "/home/anna/Haus.Fnt" },
        { "a relative path keeps its form", { "Haus.Fnt" }, "Haus.Fnt" },
        { "any extension", { "Haus.txt" }, "Haus.txt" },
        { "blanks inside the path stay", { "/tmp/Mein Haus.Fnt" }, "/tmp/Mein Haus.Fnt" },
        { "a file address becomes its path", { "file:///tmp/Mein%20Haus.Fnt" }, "/tmp/Mein Haus.Fnt" },
        { "the first one only", { "a.Fnt", "b.Fnt" }, "a.Fnt" },
        { "host options are no document", { "-FILE:/tmp/a.Fnt", "-MASSSTAB:250", "M", "readonly" }, "" },
        { "switch words in any case", { "m", "READONLY", "Haus.Fnt" }, "Haus.Fnt" },
        { "Qt's option values are skipped", { "-platform", "offscreen", "--style", "Fusion", "Haus.Fnt" },
            "Haus.Fnt" },
        { "blank arguments are skipped", { " ", "Haus.Fnt" }, "Haus.Fnt" },
        { "a path beside a host file is still found", { "-FILE:/tmp/a.Fnt", "Haus.Fnt" }, "Haus.Fnt" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocumentArgument(c.arguments), QString::fromUtf8(c.document)) << c.name;
    // A plain path does not make a host run.
    EXPECT_EQ(DecideRunMode({ QStringLiteral("Haus.Fnt") }), RunMode::Normal);
}

// Restores an environment variable when the test ends.
class SavedVariable {
public:
    // Stores whether the variable exists as well as its value, because restoring an unset variable
    // means removing it rather than writing an empty value.
    explicit SavedVariable(const char* name)
        : m_name(name)
        , m_set(qEnvironmentVariableIsSet(name))
        , m_value(qgetenv(name))
    {
    }
    ~SavedVariable()
    {
        if (m_set)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_set;
    QByteArray m_value;
};

TEST(NeedsOffscreenPlatform, ForEveryRenderOnlyRun)
{
    // All three are saved before any is changed, so the destructors put the caller's environment
    // back at the end of the test even when an expectation fails.
    SavedVariable display("DISPLAY"), wayland("WAYLAND_DISPLAY"), platform("QT_QPA_PLATFORM");
    const QStringList render = { "-FILE:/a.Fnt", "-OUTFILE:/a.bmp" };
    // With no display, no Wayland display and no platform named, only the render-only arguments
    // ask for the offscreen platform.
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("QT_QPA_PLATFORM");
    EXPECT_TRUE(NeedsOffscreenPlatform(render));
    EXPECT_FALSE(NeedsOffscreenPlatform({ "-FILE:/a.Fnt" })) << "host edit needs a screen";

    // A platform already named in QT_QPA_PLATFORM overrides the render-only rule.
    qputenv("QT_QPA_PLATFORM", "xcb");
    EXPECT_FALSE(NeedsOffscreenPlatform(render)) << "an explicit platform is kept";
    qunsetenv("QT_QPA_PLATFORM");

    qputenv("DISPLAY", ":0");
    EXPECT_TRUE(NeedsOffscreenPlatform(render)) << "with a display too: the window is never shown";
    EXPECT_FALSE(NeedsOffscreenPlatform({ "-FILE:/a.Fnt", "readonly" })) << "read-only shows the drawing";
    qunsetenv("DISPLAY");

    // SelectPlatformForRun acts on that answer by writing QT_QPA_PLATFORM; the saved variable
    // restores it when the test ends.
    SelectPlatformForRun(render);
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "offscreen");
}

} // namespace
