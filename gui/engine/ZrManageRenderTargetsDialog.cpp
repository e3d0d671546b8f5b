/*
 * Lets the user edit the render targets of an output element with the option to cancel. The
 * constructor clones the element and gives each target in the clone its own editor widget, which
 * writes into the clone while the user works. A change of the global directory is kept in the
 * label and passed to the editors by signal. accept() checks that directory and rebuilds the
 * caller's element from label and clone; reject leaves the caller's element as it was.
 */
#include "gui/engine/ZrManageRenderTargetsDialog.h"

#include "gui/engine/ZrManageRenderTargetWidget.h"
#include "gui/engine/ZrOutputSection.h"
#include "gui/toolkit/KivoFileIconProvider.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/KivoPushButton.h"

#include <tinyxml.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ZrManageRenderTargetsDialog::ZrManageRenderTargetsDialog(TiXmlElement* output, const QString& info,
                                                         const QStringList& inputFiles, const MetaDataMap& metaData,
                                                         QWidget* parent, Qt::WindowFlags flags)
    : KivoGroupDialog(parent, flags), m_output(output), m_inputFiles(inputFiles), m_metaData(metaData),
      m_globalDirectoryLabel(nullptr)
{
    // Clone() returns a new node that the caller owns, so m_copy takes it over. Without an output
    // element an empty one stands in: the dialog then lists no targets and accept() has nothing to
    // write to.
    if (m_output)
        m_copy.reset(m_output->Clone()->ToElement());
    else
        m_copy.reset(new TiXmlElement(Zr::ZrOutputSection::OutputElement));

    setObjectName(QStringLiteral("ZrManageRenderTargetsDialog"));
    setTitle(tr("Manage render targets"));
    setWindowTitle(tr("Manage render targets"));
    setMinimizeEnable(false);
    setMaximizeEnable(false);
    setNormalSizeEnable(false);
    setCloseEnable(false);

    QVBoxLayout* main = new QVBoxLayout;
    main->setContentsMargins(0, 0, 0, 0);
    main->setObjectName(QStringLiteral("ZrManageRenderTargetsDialog: main layout"));

    QLabel* infoLabel = new QLabel(info);
    infoLabel->setWordWrap(true);
    infoLabel->setAlignment(Qt::AlignJustify);
    main->addWidget(infoLabel);

    QHBoxLayout* globalRow = new QHBoxLayout;
    globalRow->addWidget(new QLabel(tr("Global Directory:")));
    // The label is also the storage for the current global directory; globalOutputDirectory() and
    // accept() read it from here, so it must show the plain path without decoration.
    m_globalDirectoryLabel = new QLabel(
        QString::fromStdString(Zr::ZrOutputSection::childText(m_copy.get(), Zr::ZrOutputSection::GlobalDirElement)));
    globalRow->addWidget(m_globalDirectoryLabel, 1);
    KivoPushButton* change = new KivoPushButton;
    change->create(KivoPushButton::BtX24Stretched, QString(), 0, 0);
    change->setLabel(tr("Change ..."));
    connect(change, &KivoPushButton::clicked, this, &ZrManageRenderTargetsDialog::changeGlobalOutputDirectory);
    globalRow->addWidget(change);
    main->addLayout(globalRow);

    QScrollArea* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    QWidget* container = new QWidget;
    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    container->setProperty("style", QStringLiteral("mine"));
    // The selector matches the "style" property set above, which keeps the background colour from
    // spreading to the widgets inside the container.
    container->setStyleSheet(QStringLiteral("QWidget[style=\"mine\"] { background-color: rgb(67, 65, 75); }"));
    QVBoxLayout* targets = new QVBoxLayout(container);
    targets->setContentsMargins(0, 0, 0, 0);
    for (TiXmlElement* target = m_copy->FirstChildElement(Zr::ZrOutputSection::TargetElement); target;
         target = target->NextSiblingElement(Zr::ZrOutputSection::TargetElement))
    {
        // The editor keeps pointers into m_copy, so the copy must not be replaced or lose its
        // targets while the dialog is open. It has no parent yet; adding it to the box layout
        // gives it one.
        ZrManageRenderTargetWidget* widget =
            new ZrManageRenderTargetWidget(target, m_globalDirectoryLabel->text(), m_inputFiles, m_metaData);
        // The editor's window title was taken from the target's "type" attribute, which makes it
        // the heading of the group.
        QGroupBox* box = new QGroupBox(widget->windowTitle(), container);
        box->setProperty("kivouistyle", QStringLiteral("parameter_mac"));
        QVBoxLayout* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->setSpacing(0);
        boxLayout->addWidget(widget);
        targets->addWidget(box);
        // The constructor already received this directory. The extra call writes the ports that
        // have their own directory back into the copy once, so their child elements match the
        // controls before any edit.
        widget->setGlobalOutputDirectory(m_globalDirectoryLabel->text());
        connect(this, &ZrManageRenderTargetsDialog::globalOutputDirectoryChanged, widget,
                &ZrManageRenderTargetWidget::setGlobalOutputDirectory);
        m_targetWidgets.append(widget);
    }
    targets->addStretch();
    // Set after the container has its layout, as QScrollArea requires; the scroll area then owns
    // the container.
    scroll->setWidget(container);
    main->addWidget(scroll, 1);

    QDialogButtonBox* buttons = new QDialogButtonBox(Qt::Horizontal);
    buttons->addButton(tr("Apply"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &ZrManageRenderTargetsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ZrManageRenderTargetsDialog::reject);
    main->addWidget(buttons);
    setLayout(main);
}

ZrManageRenderTargetsDialog::~ZrManageRenderTargetsDialog() = default;

QString ZrManageRenderTargetsDialog::globalOutputDirectory() const
{
    return m_globalDirectoryLabel->text();
}

// Cancelling changes nothing. Otherwise the label is updated first and the editors are told
// afterwards; the directory itself reaches the output element in accept().
void ZrManageRenderTargetsDialog::changeGlobalOutputDirectory()
{
    QFileDialog dialog(this, tr("Select output directory"), m_globalDirectoryLabel->text());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    KivoFileIconProvider icons;
    dialog.setIconProvider(&icons);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    m_globalDirectoryLabel->setText(dialog.selectedFiles().first());
    emit globalOutputDirectoryChanged(m_globalDirectoryLabel->text());
}

// An empty global directory is refused with a message and the dialog stays open, since ports with
// an empty directory of their own fall back on it.
void ZrManageRenderTargetsDialog::accept()
{
    const QString globalDirectory = m_globalDirectoryLabel->text();
    if (globalDirectory.isEmpty())
    {
        KivoMessageBox::critical(this, QStringLiteral("ZrManageRenderTargetsDialog"),
                                 tr("Global output directory must not be empty"),
                                 tr("Please set the global output directory!"));
        return;
    }
    if (m_output)
    {
        // Removes all children but keeps the element's attributes. Only the global directory and
        // the targets are put back, and pointers to the old children are invalid from here on.
        m_output->Clear();
        TiXmlElement globalDir(Zr::ZrOutputSection::GlobalDirElement);
        globalDir.InsertEndChild(TiXmlText(globalDirectory.toStdString()));
        // InsertEndChild() stores a copy of the node, so the local element may go out of scope.
        // For the same reason the targets below stay intact in m_copy, where the editors still
        // point to them.
        m_output->InsertEndChild(globalDir);
        for (TiXmlElement* target = m_copy->FirstChildElement(Zr::ZrOutputSection::TargetElement); target;
             target = target->NextSiblingElement(Zr::ZrOutputSection::TargetElement))
            m_output->InsertEndChild(*target);
    }
    // Called last, so the output element is complete by the time the caller sees the dialog
    // accepted.
    KivoGroupDialog::accept();
}
