/*
 * Checks that a window's captured state rebuilds the same window: each described window is read,
 * captured, built and captured again, and both the state and the written text must match. A second
 * test shows that the state keeps sash settings that a fixed pane hides from the text.
 */
#include "WindowState.h"

#include "Description.h"

#include <gtest/gtest.h>

namespace fenster {
namespace {

struct Case {
    const char* name;
    const char* description;
};

const Case kCases[] = {
    { "default", "1000,500,1,1000,1,500,F;" },
    { "sashesAndMuntins", "1400,2000,1,1400,3,600,L,F,K,G,v:1,h:2;800,V,v:2,h:2;600,R,F,K,G,v:1,h:2;" },
    { "shapesAndBoxes", "2600,1400,2,2100,2,1000,L,F,G,T:6,a,g,p;400,V,A;500,1,1400,V,T:3,r:500,e:600,b:300,J,B;" },
};

class WindowStateRoundTrip : public testing::TestWithParam<Case> {};

TEST_P(WindowStateRoundTrip, BuildsTheWindowItCaptured)
{
    ReadResult read = ReadDescription(GetParam().description);
    ASSERT_FALSE(read.error) << *read.error;
    const WindowState captured = CaptureWindow(*read.model);
    auto rebuilt = BuildWindow(captured);
    EXPECT_EQ(CaptureWindow(*rebuilt), captured);
    EXPECT_EQ(WriteDescription(*rebuilt, 1, 1), WriteDescription(*read.model, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowStateRoundTrip, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(WindowState, KeepsTheHiddenOpeningOfAFixedPane)
{
    ReadResult read = ReadDescription("1000,1000,1,1000,1,1000,L,F,K,G;");
    ASSERT_FALSE(read.error);
    TFensterlement& field = *read.model->bottomRow()->leftmostField();
    field.setFixedGlazing(true);
    // With fixed glazing set, the written text no longer carries the hinge marker, so only the
    // captured state can bring it back.
    ASSERT_EQ(WriteDescription(*read.model, 1, 1).find(",L,"), std::string::npos);

    auto rebuilt = BuildWindow(CaptureWindow(*read.model));
    TFensterlement& copy = *rebuilt->bottomRow()->leftmostField();
    EXPECT_TRUE(copy.fixedGlazing());
    // Clearing fixed glazing on the copy exposes what the state kept underneath it.
    copy.setFixedGlazing(false);
    EXPECT_TRUE(copy.leftHinged());
    EXPECT_TRUE(copy.tiltable());
    EXPECT_TRUE(copy.handle());
    // Differing only in what the text drops, two states are still different.
    read.model->bottomRow()->leftmostField()->setFixedGlazing(false);
    // Tilt is cleared while the pane is unfixed, and then fixed glazing is set again, so the
    // change sits under the fixed pane where the text does not show it; the state must still tell
    // this window apart from the rebuilt one.
    read.model->bottomRow()->leftmostField()->setTiltable(false);
    read.model->bottomRow()->leftmostField()->setFixedGlazing(true);
    EXPECT_NE(CaptureWindow(*read.model), CaptureWindow(*BuildWindow(CaptureWindow(*rebuilt))));
}

} // namespace
} // namespace fenster
