// The widget factory: class names, validators, combo filling and the wheel.

#include "foundation/ErrorValue.h"
#include "gui/nodematrix/ZrNodeMatrixComboBox.h"
#include "gui/nodematrix/ZrNodeMatrixDoubleValidator.h"
#include "gui/nodematrix/ZrNodeMatrixLineEdit.h"
#include "gui/nodematrix/ZrNodeMatrixLocalDataSource.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidgetFactory.h"
#include "gui/nodematrix/ZrNodeMatrixSpinBox.h"
#include "gui/nodematrix/ZrNodeMatrixTextEdit.h"
#include "gui/toolkit/ZrCredentials.h"
#include "tests/gui/nodematrix/support/PanelTestApp.h"

#include <QIntValidator>
#include <QRegExpValidator>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

// Controls are built from textual class and parameter type names, then checked for concrete class,
// validator, return type, font, combo rows and the messages they send. Each test starts from a
// fresh fixture that sets up credentials, then a data source reading them, then a factory given
// both. The fixture's make() runs a request through that factory and hands the finished widget to
// the test. The int and string combo tests take their expected rows from the same data source the
// factory fills from, so the two sides must share one source object.
PANEL_TEST_ENVIRONMENT();

using Zr::ZrNodeMatrixParameterWidgetFactory;

namespace
{
struct FactoryFixture : ::testing::Test
{
    // Members are destroyed in reverse order: the factory goes first, then the source and the
    // credentials it was given, and the directory last. Keep this order when adding members.
    QTemporaryDir dir;
    std::unique_ptr<Zr::ZrCredentials> credentials;
    std::unique_ptr<Zr::ZrNodeMatrixLocalDataSource> source;
    std::unique_ptr<ZrNodeMatrixParameterWidgetFactory> factory;

    void SetUp() override
    {
        credentials.reset(new Zr::ZrCredentials(dir.filePath(QStringLiteral("jobs.sqlite")), QStringLiteral("zrjob"),
                                                QString(), QString(), 0, 1));
        // Size 13 marks the title font: the spin box is expected to show it, while line edits and
        // combos are expected at 10. It is stored before the factory is built, so it is in place
        // whenever a control's font is chosen.
        QFont title(QStringLiteral("Liberation Sans"), 13);
        credentials->storeEntry(Zr::ZrCredentials::TitleFont, QVariant(title));
        source.reset(new Zr::ZrNodeMatrixLocalDataSource(*credentials));
        factory.reset(new ZrNodeMatrixParameterWidgetFactory(
            *credentials, nullptr, ZrNodeMatrixParameterWidgetFactory::LookupByNodeName, source.get()));
    }
    // The caller owns the returned widget. Null comes back when the factory returns null, and also
    // when the control is no QWidget, because the cast from the interface then fails. The default
    // node type and parameter lead to a string list that has rows.
    std::unique_ptr<QWidget> make(const QString& type, const QString& cls, const QString& nodeType = "Scale",
                                  const QString& param = "method")
    {
        Zr::ZrNodeMatrixParameterCommInterface* c =
            factory->createWidget(nodeType, QStringLiteral("scale1"), param, type, cls);
        return std::unique_ptr<QWidget>(dynamic_cast<QWidget*>(c));
    }
};
} // namespace

TEST_F(FactoryFixture, ClassNamesAreTrimmedAndCaseSensitive)
{
    auto spin = make(QString(), QStringLiteral("  ZrNodeMatrixSpinBox \t"));
    ASSERT_NE(dynamic_cast<Zr::ZrNodeMatrixSpinBox*>(spin.get()), nullptr);
    EXPECT_EQ(spin->objectName(), QStringLiteral("method"));
    EXPECT_EQ(spin->font().pointSize(), 13);
    // Only the case differs from the accepted name. An unknown, empty or wrongly cased name gives
    // null, not a fallback control.
    EXPECT_EQ(make(QString(), QStringLiteral("zrnodematrixspinbox")), nullptr);
    EXPECT_EQ(make(QString(), QString()), nullptr);
    EXPECT_EQ(make(QString(), QStringLiteral("NoSuchWidget")), nullptr);
    auto text = make(QString(), QStringLiteral("ZrNodeMatrixTextEdit"));
    EXPECT_NE(dynamic_cast<Zr::ZrNodeMatrixTextEdit*>(text.get()), nullptr);
    EXPECT_EQ(factory->createNodeAction("Scale", "scale1", "go", QString(), "Unknown"), nullptr);
}

TEST_F(FactoryFixture, LineEditValidatorsByParameterType)
{
    struct Case
    {
        QString type;
        QVariant::Type returnType;
        // Null means the field must have no validator. The check uses inherits(), which follows
        // the base classes, so a validator derived from the named class passes too. A "bool" line
        // edit is treated like one without a type: it returns text and is not validated.
        const char* validatorClass;
    };
    const Case cases[] = {{"int", QVariant::Int, "QIntValidator"},
                          {"double", QVariant::Double, "QDoubleValidator"},
                          {"string", QVariant::String, "QRegExpValidator"},
                          {"", QVariant::String, nullptr},
                          {"bool", QVariant::String, nullptr}};
    for (const Case& c : cases)
    {
        auto w = make(c.type, QStringLiteral("ZrNodeMatrixLineEdit"));
        auto* edit = dynamic_cast<Zr::ZrNodeMatrixLineEdit*>(w.get());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->returnType(), c.returnType) << c.type.toStdString();
        EXPECT_EQ(edit->font().pointSize(), 10);
        if (c.validatorClass)
            EXPECT_TRUE(edit->validator() && edit->validator()->inherits(c.validatorClass)) << c.type.toStdString();
        else
            EXPECT_EQ(edit->validator(), nullptr) << c.type.toStdString();
    }
    // A field without a known type sends its text.
    auto w = make(QString(), QStringLiteral("ZrNodeMatrixLineEdit"));
    auto* edit = dynamic_cast<Zr::ZrNodeMatrixLineEdit*>(w.get());
    QSignalSpy spy(edit, SIGNAL(nodeMessage(QString, QVariant, bool)));
    edit->setText(QStringLiteral("12"));
    edit->sendMessage(true);
    EXPECT_EQ(spy.at(0).at(1), QVariant(QStringLiteral("12")));
}

TEST_F(FactoryFixture, BoolComboListsYesBeforeNo)
{
    auto w = make(QStringLiteral("bool"), QStringLiteral("ZrNodeMatrixComboBox"));
    auto* box = dynamic_cast<Zr::ZrNodeMatrixComboBox*>(w.get());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), QStringLiteral("yes"));
    EXPECT_EQ(box->itemText(1), QStringLiteral("no"));
    // A string list model holds only the row texts, so true and false cannot be stored as item
    // data the way the int combo stores its keys.
    EXPECT_NE(qobject_cast<QStringListModel*>(box->model()), nullptr);
    EXPECT_EQ(box->returnType(), QVariant::Bool);
    EXPECT_EQ(box->font().pointSize(), 10);
    EXPECT_EQ(box->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(box->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QSignalSpy spy(box, SIGNAL(nodeMessage(QString, QVariant, bool)));
    // Row 1 comes first so that both calls change the row and each sends a message: "no" gives
    // false, then "yes" gives true.
    box->setCurrentIndex(1);
    box->setCurrentIndex(0);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(1), QVariant(false));
    EXPECT_EQ(spy.at(1).at(1), QVariant(true));
}

TEST_F(FactoryFixture, IntComboTakesKeysAndTexts)
{
    // The binding has to exist before make(), because the combo receives its rows while it is
    // being created.
    source->bind(QStringLiteral("Geometry"), QStringLiteral("vcenter"),
                 static_cast<Zr::ZrNodeMatrixDataSourceInterface::KeyAndTextListSource>(
                     &Zr::ZrNodeMatrixDataSourceInterface::vCenterEnumeration));
    const QMap<int, QString> expected = source->vCenterEnumeration();
    // An empty map would let the row loop pass without checking anything, and lastKey() needs at
    // least one entry.
    ASSERT_FALSE(expected.isEmpty());
    auto w = make(QStringLiteral("int"), QStringLiteral("ZrNodeMatrixComboBox"), QStringLiteral("Geometry"),
                  QStringLiteral("vcenter"));
    auto* box = dynamic_cast<Zr::ZrNodeMatrixComboBox*>(w.get());
    ASSERT_EQ(box->count(), expected.size());
    int row = 0;
    // QMap iterates in ascending key order, so the rows must be sorted by key, and the last row
    // carries lastKey(). The message sent below holds that key, not the row number.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it, ++row)
    {
        EXPECT_EQ(box->itemText(row), it.value());
        EXPECT_EQ(box->itemData(row), QVariant(it.key()));
    }
    EXPECT_EQ(box->returnType(), QVariant::Int);
    QSignalSpy spy(box, SIGNAL(nodeMessage(QString, QVariant, bool)));
    box->setCurrentIndex(box->count() - 1);
    EXPECT_EQ(spy.at(0).at(1), QVariant(expected.lastKey()));
}

TEST_F(FactoryFixture, StringComboFromBoundListAndEmptySourceWarning)
{
    // Declared before the first combo so that a warning raised during its creation would be
    // recorded too.
    paneltest::BoxCatcher boxes;
    auto w = make(QStringLiteral("string"), QStringLiteral("ZrNodeMatrixComboBox"));
    auto* box = dynamic_cast<Zr::ZrNodeMatrixComboBox*>(w.get());
    const QStringList expected = source->scaleNodeMethod();
    ASSERT_EQ(box->count(), expected.size());
    EXPECT_EQ(box->itemText(0), expected.first());
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // Nothing is bound for this pair. The combo is still created, with no rows, and one warning
    // names the node type and the parameter.
    auto empty = make(QStringLiteral("string"), QStringLiteral("ZrNodeMatrixComboBox"), QStringLiteral("Nothing"),
                      QStringLiteral("here"));
    ASSERT_NE(dynamic_cast<Zr::ZrNodeMatrixComboBox*>(empty.get()), nullptr);
    EXPECT_EQ(dynamic_cast<Zr::ZrNodeMatrixComboBox*>(empty.get())->count(), 0);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("ZrNodeMatrixParameterWidgetFactory"));
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Data source for node \"Nothing\" / parameter \"here\" is empty."));

    // The key-and-text path warns as well, which brings the total to two boxes.
    auto intEmpty = make(QStringLiteral("int"), QStringLiteral("ZrNodeMatrixComboBox"), QStringLiteral("Nothing"),
                         QStringLiteral("keys"));
    EXPECT_NE(intEmpty, nullptr);
    EXPECT_EQ(boxes.boxes().size(), 2);
}

TEST_F(FactoryFixture, FactoryWithoutDataSourceMakesItsOwn)
{
    // A null source makes the factory provide one itself, already filled: the internal yes/no list
    // is there, and a string combo gets rows without any bind() call here.
    ZrNodeMatrixParameterWidgetFactory own(*credentials, nullptr, ZrNodeMatrixParameterWidgetFactory::LookupByNodeType,
                                           nullptr);
    ASSERT_NE(own.dataSource(), nullptr);
    EXPECT_EQ(own.dataSource()->getStringListSource("__INTERNAL__", "boolean"), QStringList({"yes", "no"}));
    std::unique_ptr<QWidget> box(
        dynamic_cast<QWidget*>(own.createWidget("Scale", "scale1", "method", "string", "ZrNodeMatrixComboBox")));
    EXPECT_GT(dynamic_cast<Zr::ZrNodeMatrixComboBox*>(box.get())->count(), 0);
}

TEST_F(FactoryFixture, WheelChangesNoFactoryControl)
{
    QWidget window;
    window.resize(400, 400);
    auto spinOwner = make(QString(), QStringLiteral("ZrNodeMatrixSpinBox"));
    auto editOwner = make(QStringLiteral("int"), QStringLiteral("ZrNodeMatrixLineEdit"));
    auto comboOwner = make(QStringLiteral("string"), QStringLiteral("ZrNodeMatrixComboBox"));
    auto textOwner = make(QString(), QStringLiteral("ZrNodeMatrixTextEdit"));
    QWidget* all[] = {spinOwner.get(), editOwner.get(), comboOwner.get(), textOwner.get()};
    int y = 0;
    for (QWidget* w : all)
    {
        w->setParent(&window);
        w->setGeometry(0, y, 200, 40);
        y += 60;
    }
    // Both start away from their first position, so a wheel step that got through would have
    // something to change.
    static_cast<QSpinBox*>(spinOwner.get())->setValue(5);
    static_cast<QComboBox*>(comboOwner.get())->setCurrentIndex(1);
    window.show();
    QTest::qWaitForWindowExposed(&window);
    for (QWidget* w : all)
    {
        // Created after the start values are set, so the messages those cause are not counted.
        QSignalSpy spy(w, SIGNAL(nodeMessage(QString, QVariant, bool)));
        const QVariant before = dynamic_cast<Zr::ZrNodeMatrixParameterCommInterface*>(w)->currentSetting();
        const QPoint at(10, 10);
        // An angle delta of -120 is one notch of an ordinary wheel, turned down. sendEvent()
        // delivers it before returning, so the setting can be compared right away.
        QWheelEvent wheel(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &wheel);
        EXPECT_EQ(dynamic_cast<Zr::ZrNodeMatrixParameterCommInterface*>(w)->currentSetting(), before)
            << w->metaObject()->className();
        EXPECT_EQ(spy.count(), 0) << w->metaObject()->className();
    }
    // A parent deletes its remaining children, so the controls are detached to leave the
    // unique_ptrs as their only owners.
    for (QWidget* w : all)
        w->setParent(nullptr);
}
