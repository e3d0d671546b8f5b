// The panel's script interface: declarations, defaults and every rejection warning.

#include "gui/nodematrix/ZrNodeMatrixDoubleValidator.h"
#include "gui/nodematrix/ZrNodeMatrixLineEdit.h"
#include "gui/nodematrix/ZrNodeMatrixSpinBox.h"
#include "tests/gui/nodematrix/support/PanelHarness.h"

#include <QDir>
#include <QFile>
#include <QIntValidator>
#include <QLabel>
#include <QMovie>
#include <QRegExpValidator>

#include <functional>

// Exercises the declarations a node script can make on a panel: edits, labels, reserved names,
// actions, positions, pictures and movies. Refusals are observed through message boxes, which a
// catcher records while it is alive, so the point where one is created decides which calls it
// covers. Tests that load icons prepare the files and the environment before they build the
// harness. Most lookups then go by the trimmed name, while some objects and maps keep the name as
// written.
PANEL_TEST_ENVIRONMENT();

using paneltest::BoxCatcher;
using Zr::ZrNodeMatrixParameterWidget;

namespace
{
using paneltest::edit;

// The trailing slash matters: callers append a bare file name, and the expected warning texts
// contain the path in this form.
QString iconsDir()
{
    return QString::fromStdString(paneltest::scratchDir()) + QStringLiteral("/scripts/icons/");
}

// The icon directory is taken once per process from HALVARON_NODE_SCRIPTS.
void prepareIcons()
{
    // Two tests call this, in whichever order they are run, and the static flag makes the second
    // call do nothing. It has to run before a panel is built, because a variable set after the
    // directory was taken would have no effect.
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString scripts = QString::fromStdString(paneltest::scratchDir()) + QStringLiteral("/scripts");
    // Saving an image does not create missing directories, so the path comes first.
    QDir().mkpath(iconsDir());
    // The variable holds a colon-separated list. The first entry is the one with the icons, and
    // the warnings below name that directory.
    qputenv("HALVARON_NODE_SCRIPTS", (scripts + QStringLiteral(":/nowhere")).toLocal8Bit());
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    dot.save(iconsDir() + QStringLiteral("dot.png"));
    static const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                        0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x21, 0xf9, 0x04,
                                        0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01,
                                        0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    // The file is closed when f goes out of scope, so its content is on disk before a label loads
    // it. The length comes from sizeof, which counts zero bytes that would end a C string early.
    QFile f(iconsDir() + QStringLiteral("dot.gif"));
    f.open(QIODevice::WriteOnly);
    f.write(reinterpret_cast<const char*>(gif), sizeof(gif));
}
} // namespace

// Declarations without limits get -9999 to 9999, and doubles get 2 decimals. String edits have no
// validator at all.
TEST(PanelScript, OwnEditsTakeTheirDefaults)
{
    paneltest::PanelHarness h;
    ZrNodeMatrixParameterWidget* p = h.panel("sat", "Saturation");
    p->addInteger(QStringLiteral(" gain "));
    p->addDouble(QStringLiteral("factor"));
    p->addString(QStringLiteral("label"));
    p->addDouble(QStringLiteral("temp"), 1, 1000, 20000, QStringLiteral("K"));

    Zr::ZrNodeMatrixLineEdit* g = edit(p, QStringLiteral("gain"));
    ASSERT_NE(g, nullptr);
    // The padded name survives as object name, while the parameter name, and with it the lookup
    // key, is trimmed.
    EXPECT_EQ(g->objectName(), QStringLiteral(" gain "));
    EXPECT_EQ(g->parameterName(), QStringLiteral("gain"));
    EXPECT_EQ(g->returnType(), QVariant::Int);
    EXPECT_EQ(g->font().pointSize(), 10);
    auto* iv = qobject_cast<const QIntValidator*>(g->validator());
    ASSERT_NE(iv, nullptr);
    EXPECT_EQ(iv->bottom(), -9999);
    EXPECT_EQ(iv->top(), 9999);
    // validate takes its arguments by reference, hence the variables. The lower limit itself is
    // still acceptable; 10000 lies one above the upper limit and may be reported as intermediate
    // or invalid, so the test rules out acceptable and no more.
    QString text = QStringLiteral("-9999");
    int pos = 0;
    EXPECT_EQ(iv->validate(text, pos), QValidator::Acceptable);
    text = QStringLiteral("10000");
    EXPECT_NE(iv->validate(text, pos), QValidator::Acceptable);

    Zr::ZrNodeMatrixLineEdit* f = edit(p, QStringLiteral("factor"));
    auto* dv = qobject_cast<const QDoubleValidator*>(f->validator());
    ASSERT_NE(dv, nullptr);
    EXPECT_EQ(dv->decimals(), 2);
    EXPECT_EQ(dv->bottom(), -9999.0);
    EXPECT_EQ(dv->top(), 9999.0);
    EXPECT_EQ(f->returnType(), QVariant::Double);

    EXPECT_EQ(edit(p, QStringLiteral("label"))->validator(), nullptr);
    EXPECT_EQ(edit(p, QStringLiteral("label"))->returnType(), QVariant::String);
    // Giving a unit is what makes the unit label visible.
    EXPECT_FALSE(edit(p, QStringLiteral("temp"))->unitLabel()->isHidden());
    EXPECT_EQ(edit(p, QStringLiteral("temp"))->unitLabel()->text(), QStringLiteral("K"));

    // The keys come back in alphabetical order, not in the order of declaration, and " gain " is
    // listed without its blanks.
    EXPECT_EQ(p->otherWidgets().keys(), QStringList({"factor", "gain", "label", "temp"}));
    // This expectation ties the test to Linux.
    EXPECT_EQ(p->operatingSystem(), QStringLiteral("Linux"));
    EXPECT_EQ(p->renderMode(), QStringLiteral("cpu"));
    EXPECT_EQ(p->nodeType(), QStringLiteral("Saturation"));
    EXPECT_EQ(p->nodeName(), QStringLiteral("sat"));
    EXPECT_EQ(p->property("kivouistyle").toString(), QStringLiteral("node_mac"));
    EXPECT_NE(p->dataSource(), nullptr);
    EXPECT_EQ(p->dataSource()->objectName(), QStringLiteral("ZrNodeMatrixDS"));
}

// A label without text shows its trimmed name in capitals, so " lab " becomes "LAB". A given text
// is shown unchanged.
TEST(PanelScript, LabelShowsItsNameInCapitals)
{
    paneltest::PanelHarness h;
    ZrNodeMatrixParameterWidget* p = h.panel("sat", "Saturation");
    p->addLabel(QStringLiteral(" lab "));
    p->addLabel(QStringLiteral("named"), QStringLiteral("Named text"));
    QLabel* lab = p->labels(ZrNodeMatrixParameterWidget::Node).value(QStringLiteral("lab"));
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(lab->text(), QStringLiteral("LAB"));
    EXPECT_EQ(lab->objectName(), QStringLiteral(" lab "));
    EXPECT_EQ(lab->font().pointSize(), 10);
    EXPECT_EQ(lab->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(lab->contentsMargins(), QMargins(0, 0, 1, 0));
    EXPECT_EQ(p->labels(ZrNodeMatrixParameterWidget::Node).value("named")->text(), QStringLiteral("Named text"));
    p->setLabelAlignment(QStringLiteral("lab"), QStringLiteral("right"));
    // Setting an alignment replaces the old flags as a whole: the vertical centring from the
    // default is gone afterwards.
    EXPECT_EQ(lab->alignment(), Qt::AlignRight);
    p->setLabelStyle(QStringLiteral("lab"), QStringLiteral("color: red;"));
    EXPECT_EQ(lab->styleSheet(), QStringLiteral("color: red;"));
}

// Runs a table of refused calls and compares each warning word for word, so changing a message in
// the panel means changing it here too.
TEST(PanelScript, EveryRejectionWarns)
{
    // Must come before the harness, since the image cases expect the icon directory in their
    // texts.
    prepareIcons();
    paneltest::PanelHarness h;
    ZrNodeMatrixParameterWidget* p = h.panel("sat", "Saturation");
    // These six calls are the state the table depends on: a label, a reserved name with filter and
    // position, and an action with position. Without them the duplicate cases would be accepted
    // and raise no box.
    p->addLabel(QStringLiteral("lab"));
    p->assign(QStringLiteral("a"), QStringLiteral("ZrNodeMatrixSpinBox"));
    p->assignAction(QStringLiteral("go"), QStringLiteral("ZrNodeMatrixCommandButton"));
    p->setFileNameEditFilter(QStringLiteral("a"), QStringLiteral("*.x"));
    p->setWidgetPos(QStringLiteral("a"), 0, 0, 1, 1);
    p->setActionPos(QStringLiteral("go"), 1, 0, 1, 1);

    const QString N = QStringLiteral("Saturation Node. ");
    // The call is stored rather than made, so that it runs later, inside the loop, with a catcher
    // in place. The lambdas capture p by reference and must not outlive this test.
    struct Case
    {
        std::function<void()> call;
        QString text;
    };
    // Names are trimmed before they are quoted: " d " is reported as "d". Destinations other than
    // 0 and 1 count as unknown. "lab" exists in the node destination, so asking for its position
    // in destination 1 finds no label. Alignment words are case-sensitive, which is why "Left"
    // fails. The addLabel case with destination 2 spells out its prefix because that text has no
    // blank after "Node.".
    const QList<Case> cases = {
        {[&] { p->addDouble(" d ", -1); }, N + "Scripting 'addDouble(\"d\",...)' is rejected. Number of decimals is "
                                               "negative."},
        {[&] { p->addInteger("lab"); }, N + "Scripting 'addInteger(\"lab\",...)' is rejected. Object name is already "
                                            "in use."},
        {[&] { p->addDouble("a"); }, N + "Scripting 'addDouble(\"a\",...)' is rejected. Object name is already in "
                                         "use."},
        {[&] { p->addString("lab"); }, N + "Scripting 'addString(\"lab\",...)' is rejected. Parameter name already "
                                           "in use."},
        {[&] { p->addString("re", QVariant(QRegExp("("))); },
         N + "Validation rejected. RegExp is invalid:\t \"(\" \nApplies to parameter: re"},
        {[&] { p->assign("b", "ZrNodeMatrixSpinBox", 2); }, N + "Scripting 'assign(\"b\",...,2)' is rejected. "
                                                                "Unknown widget destination."},
        {[&] { p->assign(" a", "ZrNodeMatrixLineEdit"); }, N + "Scripting 'assign(\"a\",...)' is rejected. Object "
                                                               "name is already assigned or in use."},
        {[&] { p->assign("lab", "ZrNodeMatrixLineEdit"); }, N + "Scripting 'assign(\"lab\",...)' is rejected. Object "
                                                                "name is already assigned or in use."},
        {[&] { p->assignAction("x", "C", 3); }, N + "Scripting 'assignAction(\"x\",...,3)' is rejected. Unknown "
                                                    "widget destination."},
        {[&] { p->assignAction("go", "C"); }, N + "Scripting 'assignAction(\"go\",...)' is rejected. Identifier is "
                                                  "already assigned or in use."},
        {[&] { p->remove("nope"); }, N + "Scripting 'remove(\"nope\")' is rejected. Unknown parameter."},
        {[&] { p->setEditable("nope", false); }, N + "Scripting 'setEditable(\"nope\",...)' is rejected. Parameter "
                                                     "is unknown."},
        {[&] { p->range("nope", 1, 2); }, N + "Scripting 'range(\"nope\",...)' is rejected. Parameter is unknown."},
        {[&] { p->preset("nope", 1); }, N + "Scripting 'preset(\"nope\",...)' is rejected. Parameter is unknown."},
        {[&] { p->addDescription("nope", " t "); }, N + "Scripting 'addDescription(\"nope\",...)' is rejected. "
                                                        "Either unknown or text is empty: [ t ]."},
        {[&] { p->setFileNameEditFilter("a", "*", 5); }, N + "Scripting 'setFileNameEditFilter(\"a\",.., 5)' is "
                                                             "rejected. Unknown widget destination."},
        {[&] { p->setFileNameEditFilter("nope", "*"); }, N + "Scripting 'setFileNameEditFilter(\"nope\",..)' is "
                                                             "rejected. Parameter is unknown."},
        {[&] { p->setFileNameEditFilter("a", "*"); }, N + "Scripting 'setFileNameEditFilter(\"a\",...)' is rejected. "
                                                          "Filter is already assigned."},
        {[&] { p->setWidgetPos("a", 0, 0, 1, 1, 4); }, N + "Scripting 'setWidgetPos(\"a\",.., 4)' is rejected. "
                                                           "Unknown widget destination."},
        {[&] { p->setWidgetPos("nope", 0, 0, 1, 1); }, N + "Scripting 'setWidgetPos(\"nope\",..)' is rejected. "
                                                           "Parameter is unknown."},
        {[&] { p->setWidgetPos("a", 2, 0, 1, 1); }, N + "Scripting 'setWidgetPos(\"a\",...)' is rejected. Position "
                                                        "is already assigned."},
        {[&] { p->setActionPos("go", 0, 0, 1, 1, 4); }, N + "Scripting 'setActionPos(\"go\",.., 4)' is rejected. "
                                                            "Unknown widget destination."},
        {[&] { p->setActionPos("nope", 0, 0, 1, 1); }, N + "Scripting 'setActionPos(\"nope\",..)' is rejected. "
                                                           "Identifier is unknown."},
        {[&] { p->setActionPos("go", 0, 0, 1, 1); }, N + "Scripting 'setActionPos(\"go\",...)' is rejected. "
                                                         "Position is already assigned."},
        {[&] { p->addLabel("l", "t", 2); }, QStringLiteral("Saturation Node.Scripting 'addLabel(\"l\",\"t\",...,2)' "
                                                           "is rejected. Unknown widget destination.")},
        {[&] { p->addLabel("lab"); }, N + "Scripting 'addLabel(\"lab\")' is rejected. Object name is already in use."},
        {[&] { p->addLabel("a"); }, N + "Scripting 'addLabel(\"a\")' is rejected. Object name is already in use."},
        {[&] { p->setLabelPos("nope", 0, 0, 1, 1); }, N + "Scripting 'setLabelPos(\"nope\",..)' is rejected. Label "
                                                          "unknown."},
        {[&] { p->setLabelPos("lab", 0, 0, 1, 1, 1); }, N + "Scripting 'setLabelPos(\"lab\",..)' is rejected. Label "
                                                            "unknown."},
        {[&] { p->setLabelPos("lab", 0, 0, 1, 1, 7); }, N + "Scripting 'setLabelPos(\"lab\",.., 7)' is rejected. "
                                                            "Unknown widget destination."},
        {[&] { p->setLabelAlignment("nope", "left"); }, N + "Scripting 'setLabelAlignment(\"nope\",..)' is rejected. "
                                                            "Label unknown."},
        {[&] { p->setLabelAlignment("lab", "Left"); }, N + "Scripting 'setLabelAlignment(\"lab\",..)' is rejected. "
                                                           "Invalid alignment."},
        {[&] { p->setLabelStyle("nope", ""); }, N + "Scripting 'setLabelStyleSheet(\"nope\",..)' is rejected. Label "
                                                    "unknown."},
        {[&] { p->setLabelPixmap("nope", "dot.png", 0, 0); }, N + "Scripting 'setLabelPixmap(\"nope\",..)' is "
                                                                  "rejected. Label unknown."},
        {[&] { p->setLabelPixmap("lab", "none.png", 0, 0); },
         N + "Scripting 'setLabelPixmap(\"lab\",..)' is rejected. Image path (" + iconsDir() +
             ") file (none.png) cannot be loaded.\nTried with " + iconsDir() + "none.png as well."},
        {[&] { p->setLabelMovie("nope", "dot.gif", 0, 0); }, N + "Scripting 'setLabelMovie(\"nope\",..)' is "
                                                                 "rejected. Label unknown."},
        {[&] { p->setLabelMovie("lab", "dot.gif", 0, 0, 100, "cacheall"); },
         N + "Scripting 'setLabelMovie(\"lab\",..)' is rejected: invalid option cacheall"},
    };
    for (const Case& c : cases)
    {
        // A new catcher for each case keeps the count at one per call. The text is streamed into
        // the assertion because it identifies the failing case.
        BoxCatcher boxes;
        c.call();
        ASSERT_EQ(boxes.boxes().size(), 1) << c.text.toStdString();
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("ZrNodeMatrixParameterWidget"));
        EXPECT_EQ(boxes.boxes()[0].text, c.text);
        EXPECT_TRUE(boxes.boxes()[0].detail.isEmpty());
    }
    // Rejected declarations created nothing; the invalid expression still made its edit.
    EXPECT_EQ(p->childWidget("d"), nullptr);
    EXPECT_EQ(p->childWidget("lab"), nullptr);
    // An unusable expression costs the edit its validator, not its existence.
    ASSERT_NE(edit(p, "re"), nullptr);
    EXPECT_EQ(edit(p, "re")->validator(), nullptr);
    // The refused second assignment asked for a line edit; the first entry must have survived it.
    EXPECT_EQ(p->assignedWidgets(0).value("a"), QStringLiteral("ZrNodeMatrixSpinBox"));
    EXPECT_TRUE(p->assignedWidgets(5).isEmpty());

    // The unknown destinations of the own edits, remove and setEditable pass silently.
    BoxCatcher silent;
    // The last argument is the destination in each of these calls. For remove and setEditable the
    // name "a" is known, so the destination 9 is the one thing wrong, and still no box appears.
    p->addInteger("q", 0, 1, QString(), 3);
    p->addDouble("q", 2, 0, 1, QString(), -1);
    p->addString("q", QVariant(), 2);
    p->remove("a", 9);
    p->setEditable("a", false, 9);
    EXPECT_TRUE(silent.boxes().isEmpty());
    EXPECT_EQ(p->childWidget("q"), nullptr);
}

// Follows names through their life: sharing one between destinations, configuring one that is
// reserved but has no control yet, attaching the control, and removing it again.
TEST(PanelScript, NamesPerDestinationReservedNamesRemovalAndDescriptions)
{
    paneltest::PanelHarness h;
    ZrNodeMatrixParameterWidget* p = h.panel("sat", "Saturation");
    BoxCatcher boxes;
    p->addLabel("x");
    // The label "x" belongs to the node destination and this edit to the extended one, so the
    // names do not collide.
    p->addInteger("x", -9999, 9999, QString(), ZrNodeMatrixParameterWidget::Extended);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << "one name may live once in each destination";
    EXPECT_EQ(p->extendedWidgets().keys(), QStringList({"x"}));

    p->assign("r", "ZrNodeMatrixSpinBox");
    p->preset("r", 3);
    p->range("r", 0, 10, 2);
    // Recorded for later, as there is no control to change yet; assignChild applies it further
    // down.
    p->setEditable("r", false);
    // An empty text is accepted for a known name and replaced by a placeholder. The description is
    // stored under the name exactly as written, blanks included.
    p->addDescription(" r ", QString());
    EXPECT_TRUE(boxes.boxes().isEmpty()) << "a reserved name counts as known";
    EXPECT_EQ(p->childWidget("r"), nullptr);
    EXPECT_EQ(p->descriptions().value(" r "), QStringLiteral("- description yet missing -"));
    // The text is trimmed, but this entry goes under "r" while the first stays under " r ". Hence
    // one value for each spelling and a sum of two.
    p->addDescription("r", "  second  ");
    EXPECT_EQ(p->descriptions().values(" r ").size() + p->descriptions().values("r").size(), 2);
    EXPECT_EQ(p->descriptions().value("r"), QStringLiteral("second"));

    auto* spin = new Zr::ZrNodeMatrixSpinBox("r");
    p->assignChild("r", spin, ZrNodeMatrixParameterWidget::Node);
    EXPECT_EQ(p->childWidget("r"), spin);
    EXPECT_TRUE(spin->isReadOnly()) << "the pending editable flag reaches the control";

    p->addInteger("gone");
    p->remove("  gone ");
    EXPECT_EQ(p->childWidget("gone"), nullptr);
    EXPECT_FALSE(p->stateSpace().contains("gone"));

    // Without a destination, remove looks among the node controls. There "x" is a label, and the
    // edit of that name is extended, so the parameter counts as unknown and a warning appears.
    p->remove("x");
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Saturation Node. Scripting 'remove(\"x\")' is rejected. Unknown "
                                                    "parameter."));
    EXPECT_FALSE(p->labels(0).contains("x")) << "the label goes all the same";

    p->hidePort("  out ");
    EXPECT_EQ(p->portHidingRequests(), QStringList({"out"}));
    // The instance name is also the panel's object name, so code that finds a panel by object name
    // sees the change.
    p->setInstanceName("other");
    EXPECT_EQ(p->objectName(), QStringLiteral("other"));
}

// A size of 0 by 0 keeps the picture at its own size and lets the label stretch it. A real size
// scales the picture itself and switches the stretching off.
TEST(PanelScript, LabelImagesAndMovies)
{
    prepareIcons();
    paneltest::PanelHarness h;
    ZrNodeMatrixParameterWidget* p = h.panel("sat", "Saturation");
    p->addLabel("pic");
    p->addLabel("anim");
    BoxCatcher boxes;
    p->setLabelPixmap("pic", "dot.png", 0, 0);
    QLabel* pic = p->labels(0).value("pic");
    EXPECT_TRUE(pic->hasScaledContents());
    ASSERT_NE(pic->pixmap(), nullptr);
    EXPECT_EQ(pic->pixmap()->size(), QSize(4, 4));
    // An absolute path works as well as a bare file name. The 4x4 dot is scaled to exactly 8x6, so
    // its proportions are not kept.
    p->setLabelPixmap("pic", iconsDir() + "dot.png", 8, 6);
    EXPECT_FALSE(pic->hasScaledContents());
    EXPECT_EQ(pic->pixmap()->size(), QSize(8, 6));

    // An empty cache option selects CacheNone; leaving the argument out, as in the next call,
    // gives CacheAll.
    p->setLabelMovie("anim", "dot.gif", 0, 0, 100, QString());
    QLabel* anim = p->labels(0).value("anim");
    ASSERT_NE(anim->movie(), nullptr);
    EXPECT_EQ(anim->movie()->cacheMode(), QMovie::CacheNone);
    EXPECT_TRUE(anim->hasScaledContents());
    // Calling it again on the same label puts the new settings into effect: speed 50 is half the
    // normal rate in percent, and the frames are scaled to 5x5.
    p->setLabelMovie("anim", "dot.gif", 5, 5, 50);
    EXPECT_EQ(anim->movie()->cacheMode(), QMovie::CacheAll);
    EXPECT_EQ(anim->movie()->speed(), 50);
    EXPECT_EQ(anim->movie()->scaledSize(), QSize(5, 5));
    // Nothing has warned so far, so the single box counted next belongs to the missing file.
    EXPECT_TRUE(boxes.boxes().isEmpty());
    p->setLabelMovie("anim", "missing.gif", 0, 0);
    ASSERT_EQ(boxes.boxes().size(), 1);
    // The comparison stops before the list of formats, because that depends on the image plugins
    // Qt finds on the machine.
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(
        "Saturation Node. Scripting 'setLabelMovie(\"anim\",..)' is rejected. Movie file cannot be loaded. "
        "Supported formats are \""));
}
