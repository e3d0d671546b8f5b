// Slider rows: the four-decimal field, the Qwt slider and the slide-edit value control.

#include "gui/nodematrix/ZrDoubleLineEdit.h"
#include "gui/nodematrix/ZrNodeMatrixSlideEdit.h"
#include "gui/nodematrix/ZrQwtSliderWrapper.h"
#include "gui/nodematrix/ZrSliderEditCombiWidget.h"
#include "tests/gui/nodematrix/support/PanelTestApp.h"

#include <QSignalSpy>
#include <QTest>

// Tests the slider controls from the inside out: the number field alone, the row that couples it
// with a Qwt slider, and the value control that turns a row's value into nodeMessage. A change in
// either half of the row moves the other half but is reported once. The tests share no state;
// signal spies count the reports, so an echo between field and slider would show up as an extra
// one.
PANEL_TEST_ENVIRONMENT();

TEST(DoubleLineEdit, FourDecimalsAndEverySetValueReports)
{
    Zr::ZrDoubleLineEdit edit;
    QSignalSpy spy(&edit, SIGNAL(valueChanged(double)));
    // The field keeps the rounded text, not the number: 0.123456 becomes 0.1235 and is read back
    // as that. Setting the same value again still signals, hence two reports; text that is no
    // number reads as 0.
    edit.setValue(0.123456);
    EXPECT_EQ(edit.text(), QStringLiteral("0.1235"));
    EXPECT_DOUBLE_EQ(edit.value(), 0.1235);
    edit.setValue(0.123456);
    EXPECT_EQ(spy.count(), 2);
    edit.setText(QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(edit.value(), 0.0);
}

TEST(SliderRow, DefaultsAndPalette)
{
    Zr::ZrSliderEditCombiWidget row;
    EXPECT_EQ(row.name(), QStringLiteral("unnamed"));
    EXPECT_EQ(row.maximumHeight(), 35);
    EXPECT_EQ(row.edit()->maximumWidth(), 50);
    EXPECT_DOUBLE_EQ(row.slider()->minimum(), 0.0);
    EXPECT_DOUBLE_EQ(row.slider()->maximum(), 255.0);
    // 255 steps over 0 to 255 make one step exactly 1.
    EXPECT_EQ(row.slider()->totalSteps(), 255u);
    EXPECT_EQ(row.slider()->pageSteps(), 5u);
    EXPECT_EQ(row.slider()->handleSize(), QSize(4, 15));
    EXPECT_EQ(row.slider()->scalePosition(), QwtSlider::NoScale);
    EXPECT_EQ(row.slider()->orientation(), Qt::Horizontal);
    EXPECT_FALSE(row.slider()->wrapping());
    // Checked in both colour groups, so disabling the slider does not change this colour.
    EXPECT_EQ(row.slider()->palette().color(QPalette::Active, QPalette::Dark), QColor(QStringLiteral("#28282A")));
    EXPECT_EQ(row.slider()->palette().color(QPalette::Disabled, QPalette::Dark), QColor(QStringLiteral("#28282A")));
    row.setReadOnly(true);
    EXPECT_TRUE(row.slider()->isReadOnly());
    EXPECT_TRUE(row.edit()->isReadOnly());
}

TEST(SliderRow, TypedValueBeyondTheRangeStaysInTheField)
{
    Zr::ZrSliderEditCombiWidget row;
    row.show();
    QSignalSpy spy(&row, SIGNAL(valueChanged(double)));
    row.edit()->setFocus();
    QTest::keyClicks(row.edit(), QStringLiteral("300"));
    // Return commits the entry; the three digits typed before it report nothing, so the count is
    // one.
    QTest::keyClick(row.edit(), Qt::Key_Return);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(spy.at(0).at(0).toDouble(), 300.0);
    // The slider stops at its maximum of 255, but that limit is not written back: the field keeps
    // 300 as typed, without added decimals.
    EXPECT_EQ(row.edit()->text(), QStringLiteral("300"));
    EXPECT_DOUBLE_EQ(row.slider()->value(), 255.0);
}

TEST(SliderRow, DraggingWritesTheFieldOnce)
{
    Zr::ZrSliderEditCombiWidget row;
    row.resize(400, 35);
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    QSignalSpy spy(&row, SIGNAL(valueChanged(double)));
    // The user's drag ends in one slider value change.
    row.slider()->setValue(17.0);
    // Writing 17.0000 into the field does not report a second time.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(spy.at(0).at(0).toDouble(), 17.0);
    EXPECT_EQ(row.edit()->text(), QStringLiteral("17.0000"));
    EXPECT_DOUBLE_EQ(row.slider()->previousValue(), 0.0);
    // The other direction: a value set in the field moves the slider from 17 to 20, so its
    // previous value is 17, and adds one report.
    row.edit()->setValue(20.0);
    EXPECT_DOUBLE_EQ(row.slider()->previousValue(), 17.0);
    EXPECT_EQ(spy.count(), 2);
}

TEST(SlideEdit, PresetSendsDisplayDoesNot)
{
    Zr::ZrNodeMatrixSlideEdit slide(QStringLiteral("gain"));
    QSignalSpy spy(&slide, SIGNAL(nodeMessage(QString, QVariant, bool)));
    slide.display(QVariant(2.5));
    EXPECT_EQ(slide.row()->edit()->text(), QStringLiteral("2.5000"));
    EXPECT_EQ(spy.count(), 0);
    // The same value that display() just showed is sent nonetheless; preset() does not compare it
    // with the current one.
    slide.preset(QVariant(2.5));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("gain"));
    EXPECT_EQ(spy.at(0).at(1), QVariant(2.5));
    EXPECT_TRUE(spy.at(0).at(2).toBool());

    slide.sendMessage(false);
    // Text that cannot be converted is not refused but sent as 0.0. The spy now holds the first
    // preset, the sendMessage(false) and this one, in that order.
    slide.preset(QVariant(QStringLiteral("nothing")));
    ASSERT_EQ(spy.count(), 3);
    EXPECT_FALSE(spy.at(1).at(2).toBool());
    EXPECT_TRUE(spy.at(2).at(2).toBool());
    EXPECT_EQ(spy.at(2).at(1), QVariant(0.0));

    slide.preset(QVariant(4.0));
    // A range of 10 with step 0.5 gives 20 steps. The value 4 lies inside the new range and
    // survives the change.
    slide.setRange(0, 10, 0.5, 2);
    EXPECT_EQ(slide.row()->edit()->text(), QStringLiteral("4.0000"));
    EXPECT_DOUBLE_EQ(slide.row()->slider()->maximum(), 10.0);
    EXPECT_EQ(slide.row()->slider()->totalSteps(), 20u);
    EXPECT_EQ(slide.row()->slider()->pageSteps(), 2u);
    EXPECT_EQ(slide.currentSetting(), QVariant(4.0));
}
