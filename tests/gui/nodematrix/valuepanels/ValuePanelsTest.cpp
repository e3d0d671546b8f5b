// The panels of value-viewer nodes: how numbers, pair vectors and value tables are shown.

#include "gui/nodematrix/ZrNodeMatrixQtMetaTypes.h"
#include "gui/nodematrix/ZrNodeMatrixValueDataWidget.h"
#include "gui/nodematrix/ZrNodeMatrixValueVectorWidget.h"
#include "gui/nodematrix/ZrNodeMatrixValueWidget.h"
#include "tests/gui/nodematrix/support/PanelHarness.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

// Feeds values of different types to the three viewer panels and compares the text they show. Each
// test adds a node to the harness's scene, builds the panel for it as a local object and passes
// QVariants to setValue, then reads the panel's display child. The panels differ in how they treat
// the same input: a null value, for one, leaves the number panel as it was but makes the other two
// show a message.
PANEL_TEST_ENVIRONMENT();

namespace
{
class ValuePanels : public ::testing::Test
{
protected:
    // Meta types are registered before the harness and the first QVariant of a custom type exist.
    // This runs again for each test, so a repeated registration has to succeed too.
    void SetUp() override
    {
        ASSERT_FALSE(Zr::ZrNodeMatrixQtMetaTypes::registerMetaTypes().isError());
        harness.reset(new paneltest::PanelHarness);
    }
    // The panels are locals of the test bodies and hold the editor by reference; they are gone by
    // the time the harness is destroyed here.
    void TearDown() override { harness.reset(); }
    Zr::ZrNode* node(const QString& name, const QString& type)
    {
        return harness->scene()->addNode(name, type, Zr::ProcessingNode);
    }
    std::unique_ptr<paneltest::PanelHarness> harness;
};

QVariant pairs(const StdDoublePairVector& v)
{
    return QVariant::fromValue(v);
}

// Builds a table with one column "v" and rows "r0", "r1" and so on, each holding half its index,
// so row 199 holds 99.5. The counts, names and formats have to agree with the column vector.
VariantValueTableData tableOf(int rows)
{
    VariantValueTableData t;
    t.columnNames = {"v"};
    std::vector<double> column;
    for (int i = 0; i < rows; ++i)
    {
        t.rowNames.push_back("r" + std::to_string(i));
        column.push_back(i * 0.5);
    }
    t.columns.push_back(column);
    t.columnHtmlFormats.push_back({"", ""});
    t.columnCount = 1;
    t.rowCount = rows;
    return t;
}
} // namespace

TEST_F(ValuePanels, ValueViewerShowsNumbersOnly)
{
    Zr::ZrNodeMatrixValueWidget panel(*harness->editor, *node("v1", "ValueViewer"), QStringLiteral("Parameter"),
                                      QStringLiteral("ZrNodeMatrixValueWidget"));
    QLabel* label = panel.displayChild();
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    panel.setValue(QVariant());
    EXPECT_TRUE(label->isHidden());
    struct Case
    {
        QVariant value;
        const char* text;
    };
    // Numbers are shown with six significant digits, so 1234567 turns into 1.23457e+06. A pair
    // vector is no number and yields a message with its type name.
    const Case cases[] = {{QVariant(0.1), "0.1"},
                          {QVariant(1234567.0), "1.23457e+06"},
                          {pairs({{1, 2}}), "Unsupported data type StdDoublePairVector"}};
    for (const Case& c : cases)
    {
        panel.setValue(c.value);
        EXPECT_EQ(label->text(), QString::fromLatin1(c.text));
    }
    EXPECT_FALSE(label->isHidden());
    // A null value changes nothing: the text of the last case stays.
    panel.setValue(QVariant());
    EXPECT_EQ(label->text(), QStringLiteral("Unsupported data type StdDoublePairVector"));
}

TEST_F(ValuePanels, VectorViewerListsPairs)
{
    Zr::ZrNodeMatrixValueVectorWidget panel(*harness->editor, *node("vv1", "ValueVectorViewer"),
                                            QStringLiteral("Parameter"),
                                            QStringLiteral("ZrNodeMatrixValueVectorWidget"));
    QLabel* label = panel.displayChild();
    struct Case
    {
        QVariant value;
        QString text;
    };
    // Pairs are listed by index with six decimals, and an empty vector gives an empty but visible
    // label. A default QVariant is both invalid and null and gets both messages; one holding a
    // null QString is valid and gets the second alone.
    const Case cases[] = {
        {pairs({{1, 2}, {3.5, 4}}), QStringLiteral("0 : 1.000000 , 2.000000\n1 : 3.500000 , 4.000000\n")},
        {pairs({}), QString()},
        {QVariant(2.5), QStringLiteral("Double\n2.5")},
        {QVariant(), QStringLiteral("invalid data. data is null. ")},
        {QVariant(QString()), QStringLiteral(" data is null. ")},
        {QVariant(QStringLiteral("x")), QStringLiteral("Unsupported data type QString")}};
    for (const Case& c : cases)
    {
        panel.setValue(c.value);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_FALSE(label->isHidden()) << c.text.toStdString();
    }
}

TEST_F(ValuePanels, DataViewerKeepsScrollingBetweenTables)
{
    Zr::ZrNodeMatrixValueDataWidget panel(*harness->editor, *node("vd1", "ValueDataViewer"),
                                          QStringLiteral("Parameter"), QStringLiteral("ZrNodeMatrixValueDataWidget"));
    QTextEdit* text = panel.displayChild();
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->acceptRichText());
    panel.resize(300, 200);
    panel.show();

    panel.setValue(QVariant(2.5));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Double\n2.5"));
    panel.setValue(QVariant());
    EXPECT_EQ(text->toPlainText(), QStringLiteral("invalid data. data is null. "));

    const VariantValueTableData table = tableOf(200);
    panel.setValue(QVariant::fromValue(table));
    EXPECT_TRUE(text->toHtml().contains(QStringLiteral("r199")));
    QTest::qWait(50);
    QScrollBar* bar = text->verticalScrollBar();
    // The wait lets the layout give the scroll bar its range. A scroll bar limits its value to the
    // maximum, so with a shorter table 40 could not be set and the check below would mean nothing.
    ASSERT_GT(bar->maximum(), 40);
    bar->setValue(40);
    // A newly built table replaces the whole text, and the scroll position has to survive that.
    panel.setValue(QVariant::fromValue(tableOf(200)));
    EXPECT_EQ(bar->value(), 40);

    panel.setValue(pairs({{1, 2}}));
    EXPECT_EQ(text->toPlainText().trimmed(), QStringLiteral("0 : 1.000000 , 2.000000"));
    panel.setValue(QVariant(QStringLiteral("x")));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Unsupported data type QString"));
}
