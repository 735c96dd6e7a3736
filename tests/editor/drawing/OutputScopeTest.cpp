/*
 * Checks that an OutputScope turns the engine's selection highlight off, and disables the window
 * it is given, for as long as it lives. It puts both back when it ends, whether its block finishes
 * normally or through an exception. The first test crosses "window or none" with "normal end or
 * thrown error". The second nests two scopes on one window and checks that only leaving the outer
 * one restores the state.
 */
#include "OutputScope.h"

#include "EditorTestApp.h"

#include "Engine.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace fenster;

namespace {

TEST(OutputScope, SwitchesOffAndRestoresInEveryOutcome)
{
    EnsureEditorTestApplication();
    struct Case {
        const char* name;
        bool withWindow;
        bool throws;
    };
    const Case cases[] = {
        { "highlight only, normal end", false, false },
        { "highlight only, error", false, true },
        { "window too, normal end", true, false },
        { "window too, error", true, true },
    };
    for (const Case& c : cases) {
        QWidget window;
        Engine().HighlightSelection = true;
        try {
            // A null pointer leaves the window out of the scope, so the expected enabled state is
            // the negation of withWindow.
            OutputScope scope(c.withWindow ? &window : nullptr);
            EXPECT_FALSE(Engine().HighlightSelection) << c.name;
            EXPECT_EQ(window.isEnabled(), !c.withWindow) << c.name;
            if (c.throws)
                throw std::runtime_error("no picture");
        } catch (const std::runtime_error&) {
        }
        // Checked after the try block: by now the scope's destructor has run, whether the block
        // ended normally or through the caught exception.
        EXPECT_TRUE(Engine().HighlightSelection) << c.name;
        EXPECT_TRUE(window.isEnabled()) << c.name;
    }
}

TEST(OutputScope, NestedScopesRestoreWhatWasBefore)
{
    EnsureEditorTestApplication();
    QWidget window;
    Engine().HighlightSelection = true;
    {
        OutputScope outer(&window);
        {
            OutputScope inner(&window);
        }
        // The inner scope found the highlight already off and the window already disabled, so on
        // leaving it puts back "off", not the true that was set before the outer scope.
        EXPECT_FALSE(Engine().HighlightSelection) << "the outer scope still holds";
        EXPECT_FALSE(window.isEnabled());
    }
    EXPECT_TRUE(Engine().HighlightSelection);
    EXPECT_TRUE(window.isEnabled());
}

} // namespace
