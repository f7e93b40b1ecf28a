/*
 * Tests the track bar through a fixture with a 1 to 100 range whose OnChange records the position
 * it sees, for positions set by code and for the user's keys.
 */
#include "platform/gui/track_bar.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A 1..100 slider that records the position each run of OnChange saw.
class TrackBar : public testing::Test {
protected:
    TrackBar() : bar(nullptr, 0, 351, 183, 34) {
        bar.SetRange(1, 100);
        bar.OnChange = [this](TObject*) { seen.push_back(bar.Position()); };
    }
    TTrackBar bar;
    std::vector<int> seen;
};

TEST_F(TrackBar, SetPositionClampsAndRunsOnChangeOnlyOnARealChange) {
    // The constructor's SetRange may already have run OnChange, so records start here.
    seen.clear();
    const struct {
        int set, position;
    } steps[] = {{100, 100}, {100, 100}, {250, 100}, {0, 1}, {-5, 1}, {90, 90}};
    for (const auto& s : steps) {
        bar.SetPosition(s.set);
        EXPECT_EQ(bar.Position(), s.position) << "set " << s.set;
    }
    // Each run saw the new position already, before SetPosition returned.
    EXPECT_EQ(seen, (std::vector<int>{100, 1, 90}));
}

TEST_F(TrackBar, ANarrowerRangeClampsThePosition) {
    bar.SetPosition(90);
    seen.clear();
    bar.SetRange(1, 50);
    EXPECT_EQ(bar.Position(), 50);
    EXPECT_EQ(seen, (std::vector<int>{50}));
    EXPECT_EQ(bar.Min(), 1);
    EXPECT_EQ(bar.Max(), 50);
}

TEST_F(TrackBar, TheUsersMovesRunOnChangeToo) {
    bar.SetPosition(50);
    seen.clear();
    bar.show();
    bar.setFocus();
    // Right from 50 gives 51, End gives 100, and the second End changes nothing.
    QTest::keyClick(&bar, Qt::Key_Right);
    QTest::keyClick(&bar, Qt::Key_End);
    QTest::keyClick(&bar, Qt::Key_End);
    EXPECT_EQ(seen, (std::vector<int>{51, 100}));
}

TEST_F(TrackBar, Hint) {
    bar.SetHint(u"Density value");
    EXPECT_EQ(bar.toolTip(), QString("Density value"));
}

} // namespace
