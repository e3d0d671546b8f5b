/*
 * Edits the ports of one render target directly in the XML element it is given. The constructor
 * builds the controls from the port elements, fills them, and only then connects the value
 * controls. From there a signal carries the port id to a slot, which finds the port's record,
 * adjusts the fields and calls updateXml() to write the values to the element and refresh the
 * shared preview window. The widget keeps plain pointers into the XML, so the target and its ports
 * must outlive it and must not be replaced while it is in use.
 */
#include "gui/engine/ZrManageRenderTargetWidget.h"

#include "FileIo/ImageMetaData.h"
#include "SequenceParser/SequenceParser.h"
#include "gui/engine/ZrOutputSection.h"
#include "gui/engine/ZrRenderTargetPreview.h"
#include "gui/toolkit/KivoFileIconProvider.h"
#include "gui/toolkit/KivoPushButton.h"

#include <tinyxml.h>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <QComboBox>
#include <QDebug>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace
{
// Qt converts to and from std::string as UTF-8, so text outside ASCII survives the way through the
// XML and back.
std::string toText(const QString& text)
{
    return text.toStdString();
}

QString fromText(const std::string& text)
{
    return QString::fromStdString(text);
}

QString attributeText(const TiXmlElement* element, const char* name)
{
    return fromText(Zr::ZrOutputSection::attribute(element, name));
}

void writeChild(TiXmlElement* port, const char* name, const QString& value)
{
    Zr::ZrOutputSection::setElementText(Zr::ZrOutputSection::childElement(port, name), toText(value));
}

// Counts child elements of any name, not just ports; text and comment nodes are left out.
int childElementCount(const TiXmlElement* element)
{
    int count = 0;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        ++count;
    return count;
}

// The directory dialog of the render-target manager.
QString chooseDirectory(QWidget* parent, const QString& start)
{
    QFileDialog dialog(parent, QObject::tr("Select output directory"), start);
    dialog.setFileMode(QFileDialog::Directory);
    // Icon providers take effect in Qt's own dialog but not in the native one, hence the option
    // that turns the native one off.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    KivoFileIconProvider icons;
    dialog.setIconProvider(&icons);
    // An empty string tells the caller that nothing was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

KivoPushButton* textButton(QWidget* parent, const QString& label)
{
    KivoPushButton* button = new KivoPushButton(parent);
    button->create(KivoPushButton::BtX24Stretched, QString(), 0, 0);
    button->setLabel(label);
    return button;
}

KivoPushButton* iconButton(QWidget* parent, const QString& icon, const QString& tip)
{
    KivoPushButton* button = new KivoPushButton(parent);
    button->create(KivoPushButton::BtX24Stretched, icon, 0, 0);
    button->setText(tip);
    button->setToolTip(tip);
    return button;
}

// The item text is the variable itself, as the insert slots put the current text into the field
// unchanged.
QComboBox* variableList(QWidget* parent, const QString& tip, const std::vector<std::string>& variables)
{
    QComboBox* list = new QComboBox(parent);
    list->setToolTip(tip);
    list->setProperty("kivouistyle", QStringLiteral("1"));
    for (const std::string& variable : variables)
        list->addItem(fromText(variable));
    return list;
}
} // namespace

ZrManageRenderTargetWidget::ZrManageRenderTargetWidget(TiXmlElement* target, const QString& globalDirectory,
                                                       const QStringList& inputFiles, const MetaDataMap& metaData,
                                                       QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_target(target), m_globalDirectory(globalDirectory), m_preview(nullptr),
      m_inputFiles(inputFiles), m_metaData(metaData)
{
    setWindowTitle(attributeText(target, "type"));
    // Created before the ports because updatePreview() uses the window without a null check.
    m_preview = new ZrRenderTargetPreview(QStringLiteral("ZrRenderTargetPreview"), this);
    m_preview->hide();

    QVBoxLayout* layout = new QVBoxLayout(this);
    // With a single child element the buttons that copy a value to all ports are left out.
    const bool manyPorts = childElementCount(target) > 1;
    // A port is the last one when no element of any name follows it. With two ports the first gets
    // a separator line below it and the second doesn't.
    for (TiXmlElement* port = target->FirstChildElement("port"); port; port = port->NextSiblingElement("port"))
        buildPort(port, manyPorts, port->NextSiblingElement() == nullptr);
    layout->addStretch();

    // Connected after all ports are filled. Otherwise setting the initial digits, format or start
    // number would already run the slots and write half-filled controls into the XML.
    for (Setting* setting : m_settings)
        connectControls(*setting);
}

ZrManageRenderTargetWidget::~ZrManageRenderTargetWidget()
{
    // Frees just the records. The controls are deleted by their Qt parents, and the port elements
    // belong to the XML tree.
    qDeleteAll(m_settings);
}

// Creates the record and the row of controls for one port, then loads the stored values into them.
// Buttons are connected on the spot since loading values doesn't trigger them; the value controls
// wait for connectControls().
void ZrManageRenderTargetWidget::buildPort(TiXmlElement* port, bool manyPorts, bool last)
{
    // The cast relies on the constructor having installed a QVBoxLayout before the first call.
    QVBoxLayout* layout = static_cast<QVBoxLayout*>(this->layout());
    Setting* setting = new Setting;
    setting->type = attributeText(port, "type");
    setting->id = attributeText(port, "id");
    setting->port = port;
    m_settings.append(setting);
    // The lambdas below capture this id by value and not the record, so each click goes through
    // findSetting().
    const QString id = setting->id;

    layout->addWidget(new QLabel(QStringLiteral("<html><i>Port %1, Type %2</i></html>").arg(id, setting->type), this));

    QHBoxLayout* directoryRow = new QHBoxLayout;
    directoryRow->addWidget(new QLabel(tr("Directory:"), this));
    setting->directoryEdit = new QLineEdit(this);
    directoryRow->addWidget(setting->directoryEdit);
    KivoPushButton* change = textButton(this, tr("Change ..."));
    connect(change, &KivoPushButton::clicked, this, [this, id] { changeOutputDirectory(id); });
    directoryRow->addWidget(change);
    KivoPushButton* clear =
        iconButton(this, QStringLiteral(":icoProcessingTrash"), tr("Clear directory (Use global output directory)"));
    connect(clear, &KivoPushButton::clicked, this, [this, id] { clearOutputDirectory(id); });
    directoryRow->addWidget(clear);
    std::vector<std::string> pathVariables = SequenceParser::getPathVariables();
    setting->directoryVariables = variableList(this, tr("Insert directory selection pattern"), pathVariables);
    directoryRow->addWidget(setting->directoryVariables);
    if (manyPorts)
    {
        KivoPushButton* all = iconButton(this, QStringLiteral(":/icoTreeSortDown"), tr("Apply directory to all ports"));
        connect(all, &KivoPushButton::clicked, this, [this, id] { applyDirToAll(id); });
        directoryRow->addWidget(all);
    }
    layout->addLayout(directoryRow);

    const std::string type = setting->type.toStdString();
    // Image ports get digits, file variables, format and start number. For other types those
    // pointers stay null, which is what the slots test for.
    if (Zr::ZrOutputSection::isImagePortType(type))
    {
        QHBoxLayout* nameRow = new QHBoxLayout;
        nameRow->addWidget(new QLabel(tr("File Name without extension:"), this));
        setting->fileNameEdit = new QLineEdit(this);
        // Refuses slashes and backslashes while typing, so a path can't be entered as part of the
        // file name: "shot_01" passes, "a/shot_01" does not.
        setting->fileNameEdit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^/\\\\]*")), setting->fileNameEdit));
        nameRow->addWidget(setting->fileNameEdit);
        setting->digitsBox = new QSpinBox(this);
        setting->digitsBox->setRange(1, 99);
        setting->digitsBox->setToolTip(tr("Set no. of digits in frame number (###..) "));
        nameRow->addWidget(setting->digitsBox);
        setting->fileVariables =
            variableList(this, tr("Insert file selection pattern"), SequenceParser::getFileNameVariables());
        nameRow->addWidget(setting->fileVariables);
        layout->addLayout(nameRow);

        QHBoxLayout* formatRow = new QHBoxLayout;
        formatRow->addWidget(new QLabel(tr("Format:"), this));
        setting->formatChoice = new QComboBox(this);
        setting->formatChoice->setProperty("kivouistyle", QStringLiteral("1"));
        setting->formatChoice->addItems(Zr::ZrOutputSection::formatNames());
        formatRow->addWidget(setting->formatChoice);
        formatRow->addWidget(new QLabel(tr("Start No.:"), this));
        setting->startFrameBox = new QSpinBox(this);
        // The minimum of -1 makes room for the special text, which the spin box displays in place
        // of its lowest value; real start numbers begin at 0.
        setting->startFrameBox->setRange(-1, INT_MAX);
        setting->startFrameBox->setSpecialValueText(tr("as source"));
        formatRow->addWidget(setting->startFrameBox);
        formatRow->addStretch();
        KivoPushButton* preview = textButton(this, tr("Preview"));
        connect(preview, &KivoPushButton::clicked, this, [this, id] { displayPreview(id); });
        formatRow->addWidget(preview);
        if (manyPorts)
        {
            KivoPushButton* all =
                iconButton(this, QStringLiteral(":/icoTreeSortDown"), tr("Apply format to all ports"));
            connect(all, &KivoPushButton::clicked, this, [this, id] { applyFormatToAll(id); });
            formatRow->addWidget(all);
        }
        layout->addLayout(formatRow);
    }
    else
    {
        // This name field has no validator, and its label asks for the full name, extension
        // included.
        QHBoxLayout* nameRow = new QHBoxLayout;
        nameRow->addWidget(new QLabel(tr("File Name:"), this));
        setting->fileNameEdit = new QLineEdit(this);
        nameRow->addWidget(setting->fileNameEdit);
        layout->addLayout(nameRow);
    }

    if (!last)
    {
        QFrame* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setProperty("kivouistyle", QStringLiteral("separator"));
        layout->addWidget(line);
    }

    setting->directoryEdit->setText(fromText(Zr::ZrOutputSection::childText(port, "dir")));
    const QString fileName = fromText(Zr::ZrOutputSection::childText(port, "filename"));
    setting->fileNameEdit->setText(fileName);
    if (setting->digitsBox)
    {
        // The box was created with the range 1 to 99, so its value is 1 here. alignDigits() takes
        // the count by reference and may update it from the name; its returned text is dropped, so
        // the field keeps the name as stored.
        int digits = setting->digitsBox->value();
        Zr::ZrOutputSection::alignDigits(fileName, digits);
        setting->digitsBox->setValue(digits);
    }
    if (setting->startFrameBox)
    {
        const TiXmlElement* start = port->FirstChildElement("startframe");
        // A missing element and an unreadable one differ: without "startframe" the port follows
        // the source, while an element with text such as "abc" gives 0.
        if (!start)
            setting->startFrameBox->setValue(Zr::ZrOutputSection::AsSource);
        else
            setting->startFrameBox->setValue(
                fromText(Zr::ZrOutputSection::elementText(start)).toInt()); // not a number: 0
    }
    if (setting->formatChoice)
    {
        // The match is exact and case-sensitive. A format that isn't in the list selects the first
        // entry, but the XML keeps its old text until updateXml() next runs for this port.
        const int index = setting->formatChoice->findText(fromText(Zr::ZrOutputSection::childText(port, "format")),
                                                          Qt::MatchExactly | Qt::MatchCaseSensitive);
        setting->formatChoice->setCurrentIndex(index < 0 ? 0 : index);
    }
}

// Which signal is used matters for the slots: some also fire when code sets a value, and slots
// that do so have to block them.
void ZrManageRenderTargetWidget::connectControls(Setting& setting)
{
    const QString id = setting.id;
    // Emitted on Enter or when the field loses focus, not per keystroke and not by setText(). Code
    // that sets the text must therefore call updateXml() itself.
    connect(setting.directoryEdit, &QLineEdit::editingFinished, this, [this, id] { directoryEditingFinished(id); });
    // activated() comes from user picks alone and also fires when the current item is picked
    // again, so the same variable can be inserted twice in a row.
    connect(setting.directoryVariables, QOverload<int>::of(&QComboBox::activated), this,
            [this, id] { insertDirectoryVariable(id); });
    connect(setting.fileNameEdit, &QLineEdit::editingFinished, this, [this, id] { settingChanged(id); });
    if (setting.digitsBox)
        connect(setting.digitsBox, QOverload<int>::of(&QSpinBox::valueChanged), this, [this, id] { changeDigits(id); });
    if (setting.fileVariables)
        connect(setting.fileVariables, QOverload<int>::of(&QComboBox::activated), this,
                [this, id] { insertFilenameVariable(id); });
    // Unlike activated(), this also fires when code changes the index, which is why
    // applyFormatToAll() blocks it.
    if (setting.formatChoice)
        connect(setting.formatChoice, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this, id] { settingChanged(id); });
    if (setting.startFrameBox)
        connect(setting.startFrameBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this, id] { changeStartFrame(id); });
}

// Returns the first match, so two ports with the same id would both lead to the first one's
// record.
ZrManageRenderTargetWidget::Setting* ZrManageRenderTargetWidget::findSetting(const QString& portId) const
{
    for (Setting* setting : m_settings)
    {
        if (setting->id == portId)
            return setting;
    }
    return nullptr;
}

QString ZrManageRenderTargetWidget::encodePathVariables(const QString& directory, const QString& globalDirectory)
{
    return Zr::ZrOutputSection::encodePathVariables(directory, globalDirectory);
}

QString ZrManageRenderTargetWidget::alignDigits(const QString& fileName, int& digits)
{
    return Zr::ZrOutputSection::alignDigits(fileName, digits);
}

QString ZrManageRenderTargetWidget::changeDigits(const QString& fileName, int digits)
{
    return Zr::ZrOutputSection::changeDigits(fileName, digits);
}

// The single place where control values reach the XML. It writes all fields of the port whichever
// one changed, so the other fields must hold valid values when it is called.
void ZrManageRenderTargetWidget::updateXml(Setting& setting)
{
    writeChild(setting.port, "dir", setting.directoryEdit->text());
    writeChild(setting.port, "filename", setting.fileNameEdit->text());
    // Ports without a start number (no image ports) keep whatever "startframe" they have.
    if (setting.startFrameBox)
        writeChild(setting.port, "startframe", QString::number(setting.startFrameBox->value()));
    // Ports without a format choice are given the fixed text format, replacing whatever the
    // element held before.
    writeChild(setting.port, "format",
               setting.formatChoice ? setting.formatChoice->currentText()
                                    : QString::fromLatin1(Zr::ZrOutputSection::TextFormat));
    updatePreview(setting);
}

// Resolves the variables in directory and file name against the first input file and its metadata,
// and hands the result to the preview window. Without input files there is nothing to resolve
// against, and the preview keeps its last content.
void ZrManageRenderTargetWidget::updatePreview(Setting& setting)
{
    if (m_inputFiles.isEmpty())
        return;
    // Each value starts as its own variable name, so a variable without metadata shows up
    // unresolved, for example as "$reel".
    std::string reel = "$reel";
    std::string scene = "$scene";
    std::string take = "$take";
    std::string timeCode = "$timecode";
    std::string format = "$format";
    // Both tests come before datum() so that it is not called on a missing or empty entry.
    if (m_metaData.count("ImageMetaData") > 0 && !m_metaData.get("ImageMetaData").empty())
    {
        const boost::any value = m_metaData.get("ImageMetaData").datum();
        // The pointer form of any_cast gives null for another stored type, where the reference
        // form would throw. The shared pointer inside may be null too, hence the double test
        // below.
        const boost::shared_ptr<ImageMetaData>* record = boost::any_cast<boost::shared_ptr<ImageMetaData>>(&value);
        if (record && *record)
        {
            const ImageMetaData& data = **record;
            if (!data.getReelName().empty())
                reel = data.getReelName();
            if (!data.getSceneName().empty())
                scene = data.getSceneName();
            if (!data.getTakeName().empty())
                take = data.getTakeName();
            // A time code of 0 is taken as "not set" and leaves the placeholder in place.
            if (data.getTimeCodeBCD() != 0)
                timeCode = std::to_string(data.getTimeCodeBCD());
            // Reached only with an image metadata record and a format choice; in other cases the
            // path shows "$format".
            if (setting.formatChoice)
                format = toText(Zr::ZrOutputSection::formatVariable(setting.formatChoice->currentText()));
        }
        else
        {
            qDebug("ZrManageRenderTargetWidget::updatePreview: the metadata holds no image metadata record");
        }
    }
    const std::string firstInput = toText(m_inputFiles.first());
    // Reel, scene, take and format go into the directory alone, while the time code is passed just
    // for the file name below.
    const std::string directory = SequenceParser::decodePath(
        toText(setting.directoryEdit->text()), 0, 0, toText(m_globalDirectory), reel, scene, take, firstInput, format);
    const std::string fileName =
        SequenceParser::decodeFileName(toText(setting.fileNameEdit->text()), firstInput, timeCode);
    m_preview->preview(fromText(directory), m_globalDirectory, fromText(fileName));
    // Brings an open preview to the front but doesn't open a closed one; that is left to
    // displayPreview().
    if (m_preview->isVisible())
        m_preview->raise();
}

// The new directory serves later encoding and previews. Ports with their own directory are written
// again with unchanged field text; those with an empty field are skipped and their elements stay
// untouched.
void ZrManageRenderTargetWidget::setGlobalOutputDirectory(QString directory)
{
    m_globalDirectory = directory;
    for (Setting* setting : m_settings)
    {
        if (!setting->directoryEdit->text().isEmpty())
            updateXml(*setting);
    }
}

// Copies the field text as it stands, variables included, without encoding it again. The source
// port is skipped because its own text doesn't change.
void ZrManageRenderTargetWidget::applyDirToAll(QString portId)
{
    Setting* source = findSetting(portId);
    if (!source)
        return;
    const QString directory = source->directoryEdit->text();
    for (Setting* setting : m_settings)
    {
        if (setting == source)
            continue;
        setting->directoryEdit->setText(directory);
        // setText() doesn't emit editingFinished, so without this call the other ports would show
        // the directory but not store it.
        updateXml(*setting);
    }
}

void ZrManageRenderTargetWidget::applyFormatToAll(QString portId)
{
    Setting* source = findSetting(portId);
    if (!source || !source->formatChoice)
        return;
    // An index can be carried over between ports because all format lists are filled from the same
    // formatNames().
    const int index = source->formatChoice->currentIndex();
    // Ports without a format choice keep their "text" format; every image port takes the format.
    for (Setting* setting : m_settings)
    {
        if (setting == source || !setting->formatChoice)
            continue;
        {
            // Without the block the index change would run settingChanged() for that port, and the
            // port would be written twice.
            QSignalBlocker block(setting->formatChoice);
            setting->formatChoice->setCurrentIndex(index);
        }
        updateXml(*setting);
    }
}

// Takes the same path as typed text: the chosen directory is put into the field and then encoded
// by directoryEditingFinished(). Cancelling leaves field and XML alone.
void ZrManageRenderTargetWidget::changeOutputDirectory(QString portId)
{
    Setting* setting = findSetting(portId);
    if (!setting)
        return;
    const QString chosen = chooseDirectory(this, m_globalDirectory);
    if (chosen.isEmpty())
        return;
    setting->directoryEdit->setText(chosen);
    directoryEditingFinished(portId);
}

void ZrManageRenderTargetWidget::clearOutputDirectory(QString portId)
{
    Setting* setting = findSetting(portId);
    if (!setting)
        return;
    // An empty directory stands for the global one, so clearing the field is a valid setting and
    // is written like any other.
    setting->directoryEdit->clear();
    updateXml(*setting);
}

// Serves both the file name and the format. Here the name leads and the digits box follows;
// changeDigits() works the other way round.
void ZrManageRenderTargetWidget::settingChanged(QString portId)
{
    Setting* setting = findSetting(portId);
    if (!setting)
        return;
    // alignDigits() needs a variable it can change. Ports without a digits box pass in 1 and drop
    // the result.
    int digits = setting->digitsBox ? setting->digitsBox->value() : 1;
    const QString text = Zr::ZrOutputSection::alignDigits(setting->fileNameEdit->text(), digits);
    // setText() moves the cursor to the end and clears the undo history, so it is called only when
    // the text really differs.
    if (text != setting->fileNameEdit->text())
        setting->fileNameEdit->setText(text);
    if (setting->digitsBox)
    {
        // An unblocked change would call changeDigits(), which rewrites the file name and the XML
        // a second time.
        QSignalBlocker block(setting->digitsBox);
        setting->digitsBox->setValue(digits);
    }
    updateXml(*setting);
}

void ZrManageRenderTargetWidget::directoryEditingFinished(QString portId)
{
    Setting* setting = findSetting(portId);
    if (!setting)
        return;
    // The user may have typed or chosen a plain path; the field then shows the encoded form, and
    // that form is what gets stored.
    const QString encoded = encodePathVariables(setting->directoryEdit->text(), m_globalDirectory);
    if (encoded != setting->directoryEdit->text())
        setting->directoryEdit->setText(encoded);
    updateXml(*setting);
}

void ZrManageRenderTargetWidget::changeDigits(QString portId)
{
    Setting* setting = findSetting(portId);
    if (!setting || !setting->digitsBox)
        return;
    // The overload with two arguments does the text work. Setting the name emits no
    // editingFinished, so this doesn't loop back into settingChanged().
    setting->fileNameEdit->setText(
        Zr::ZrOutputSection::changeDigits(setting->fileNameEdit->text(), setting->digitsBox->value()));
    updateXml(*setting);
}

void ZrManageRenderTargetWidget::insertFilenameVariable(QString portId)
{
    Setting* setting = findSetting(portId);
    if (!setting || !setting->fileVariables)
        return;
    const QString variable = setting->fileVariables->currentText();
    if (variable.isEmpty())
        return;
    // Inserted at the cursor and in place of any selected text, whereas directory variables are
    // appended at the end.
    setting->fileNameEdit->insert(variable);
    int digits = setting->digitsBox ? setting->digitsBox->value() : 1;
    // The inserted variable may change the digit pattern, so name and box are brought into line
    // again before the XML is written.
    setting->fileNameEdit->setText(Zr::ZrOutputSection::alignDigits(setting->fileNameEdit->text(), digits));
    if (setting->digitsBox)
    {
        QSignalBlocker block(setting->digitsBox);
        setting->digitsBox->setValue(digits);
    }
    updateXml(*setting);
}

void ZrManageRenderTargetWidget::insertDirectoryVariable(QString portId)
{
    Setting* setting = findSetting(portId);
    if (!setting)
        return;
    // The list exists for all port types, so it needs no null check, unlike the file variables.
    // Encoding and writing follow in directoryEditingFinished().
    setting->directoryEdit->setText(setting->directoryEdit->text() + setting->directoryVariables->currentText());
    directoryEditingFinished(portId);
}

void ZrManageRenderTargetWidget::changeStartFrame(QString portId)
{
    if (Setting* setting = findSetting(portId))
        updateXml(*setting);
}

void ZrManageRenderTargetWidget::displayPreview(QString portId)
{
    Setting* setting = findSetting(portId);
    if (!setting)
        return;
    // Refreshed before it is shown, since the one window is shared by the ports and may still hold
    // another port's result. Without input files it opens with the content it already has.
    updatePreview(*setting);
    m_preview->show();
}
