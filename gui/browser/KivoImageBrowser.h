/*
 * Declares a browsing widget whose result is one image sequence, or a single file when single
 * images are accepted. Navigation enters through the directory, path and recorder slots, and the
 * current place is kept as a QDir, a recorder location and a browse mode. Listed entries are rows
 * of a tree widget, backed by models that the browser owns. An owner such as the dialog follows
 * the choice through sequenceSelectionChanged and selectionReady, then reads it with
 * getSequenceInfo or getImageBrowserOutput.
 */
#ifndef GUI_BROWSER_KIVOIMAGEBROWSER_H
#define GUI_BROWSER_KIVOIMAGEBROWSER_H

#include "SequenceParser/ImageBrowserOutput.h"
#include "gui/browser/ImageSequenceInfoProviderInterface.h"
#include "gui/browser/SequenceScan.h"
#include "gui/toolkit/KivoSplitter.h"

#include <QDir>
#include <QSize>
#include <QWidget>

#include <memory>
#include <vector>

class DirectoryIconView;
class DirectoryView;
class FolderItemModel;
class KivoDRInterface;
class KivoFileIconProvider;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The basic splitter of the browser: keeps the favourites pane's width while the window resizes.
class SequenceSplitter : public KivoSplitter
{
    Q_OBJECT

public:
    SequenceSplitter(Qt::Orientation orientation, QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_rememberedSize;
};

// Browses directories and disc-recorder locations and picks one numbered image sequence (or, where
// allowed, one image file).
class KivoImageBrowser : public QWidget, public virtual ImageSequenceInfoProviderInterface
{
    Q_OBJECT
    Q_INTERFACES(ImageSequenceInfoProviderInterface)

public:
    // Signals emitted while the constructor runs reach no outside listener, because an owner can
    // connect only afterwards. An owner that passes startSequence must therefore ask
    // getSequenceInfo() for the initial state.
    KivoImageBrowser(KivoDRInterface* info, const QString& directory, bool acceptSingleImages,
                     const QString& startSequence, bool showSequencePreview, QWidget* parent = nullptr,
                     Qt::Orientation orientation = Qt::Horizontal);
    // Must be defined where FolderItemModel and KivoFileIconProvider are complete types. Both are
    // only forward declared here, and the unique_ptr members cannot delete an incomplete type.
    ~KivoImageBrowser() override;

    // KivoImageBrowserDialog calls isValid() on the result without a null check, as soon as the
    // browser is built. An empty selection therefore has to be reported as an object that is not
    // valid, not as a null pointer.
    ImageSequenceInfoInterface* getSequenceInfo() const override;
    ImageBrowserOutput* getImageBrowserOutput() const;
    int selectedSequenceFirst() const;
    int selectedSequenceLast() const;
    int selectedSequenceDepth() const;
    int selectedSequenceIncrement() const;
    QString selectedSequenceName() const;
    void setSequence(const QString& directory, const QString& sequence);
    KivoSplitter* centralSplitter() const { return m_centralSplitter; }
    // The dialog puts its buttons into this frame when the frame has a box layout. With a null
    // frame or another kind of layout it adds a row of its own below the browser.
    QFrame* getClientArea() const { return m_clientArea; }
    // Only stores the flag; rows that are already listed are not read again by this call.
    void allowUnknownImageType(bool allow) { m_unknownTypesAllowed = allow; }
    void setDpxDecodingMethod(int method);
    void writeMySettings();
    void setupSequencePanel(bool showSequencePreview);
    void setPathCombo();
    void selectSequence(const QString& name);

    void readDir(const QDir& dir);
    void selectDirectoryComplete(QString path, const QString& startSequence);
    void readDiscRecorder(const QString& path, const QString& clip);

    // Views and state, for the embedding panels and tests.
    QTreeWidget* fileList() const { return m_fileList; }
    DirectoryView* directoryView() const { return m_dirView; }
    DirectoryIconView* favoritesView() const { return m_favorites; }
    QComboBox* pathCombo() const { return m_pathCombo; }
    QPushButton* upButton() const { return m_upButton; }
    QCheckBox* onlySequencesBox() const { return m_onlySequences; }
    QLabel* readingLabel() const { return m_readingLabel; }
    SequenceSplitter* basicSplitter() const { return m_basicSplitter; }
    int browseMode() const { return m_browseMode; }
    const QDir& currentDirectory() const { return m_currentDir; }
    const QString& discRecorderLocation() const { return m_drLocation; }

    // One value shared by all browsers in the process, not a setting of a single instance.
    static QSize sOldSplitterSize;
    // Longest "dr://" location taken; longer ones are cut.
    static const int maxRecorderPath = 1023;
    // Longest recorder host or partition name.
    static const int maxRecorderName = 127;

signals:
    void changedDir(const QString&, void*);
    void changedDiscRecorder(const QString&);
    void doubleClicked();
    // The dialog copies the flag straight into the enabled state of Apply, so losing a selection
    // has to be signalled with false just as gaining one is with true.
    void sequenceSelectionChanged(bool);
    // Connected directly to the dialog's accept(), which closes it without looking at whether
    // Apply is enabled. Emit it only once the result can be read.
    void selectionReady();

public slots:
    void setDirectory(const QString& dir);
    void setFavoriteDirectory(const QString& dir);
    void setDiscRecorder(const QString& dir, const QString& startSequence = QString());

protected slots:
    void directoryChanged(const QString& location);
    void cdUp();
    void changePath(const QString& path, const QString& startSequence = QString());
    void changePath();
    void enableUp();
    void disableUp();
    void enableMkdir();
    void disableMkdir();

private slots:
    // Overloads the public slot that takes a path, so a connect by member pointer has to name the
    // wanted signature, for instance with qOverload. The same holds for the two forms of
    // changePath.
    void setDirectory(QTreeWidgetItem* item, int column);
    void selectedSl();
    void checkFile(const QPoint& pos);
    void checkFileNoDialog(QTreeWidgetItem* item, const QPoint& pos, int column);
    void allFilesClicked(bool checked);
    void addAccept();
    void restoreDialog();
    void restoreDirectory();
    void expandSequence(QTreeWidgetItem* item);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool isValidChoice(const FolderItemModel* model, bool nonImageAsSequence) const;
    FolderItemModel* firstSelected() const;
    void clearFileList();
    // Asks the file information of a row of kind 4 and turns it into an image row when it is one.
    bool fileInfoForFileRow(QTreeWidgetItem* row, FolderItemModel* model);
    void fillRows(bool selectStart, const QString& startSequence);
    void secondPass();
    // Takes over ownership and returns a plain pointer for use by the caller, who must not delete
    // it.
    FolderItemModel* storeModel(std::unique_ptr<FolderItemModel> model);

    bool m_acceptSingleImages;
    bool m_unknownTypesAllowed;
    KivoDRInterface* m_info;
    QString m_directory;
    QString m_startSequence;
    // Mutable so that const members can refill it or hand out a non-const pointer to it.
    mutable ImageBrowserOutput m_output;
    QTreeWidget* m_fileList;
    DirectoryView* m_dirView;
    QComboBox* m_pathCombo;
    QPushButton* m_upButton;
    int m_browseMode;
    QDir m_currentDir;
    QString m_drLocation;
    QString m_recorderRoot;
    SequenceSplitter* m_basicSplitter;
    DirectoryIconView* m_favorites;
    QLabel* m_readingLabel;
    KivoSplitter* m_centralSplitter;
    QCheckBox* m_onlySequences;
    QFrame* m_clientArea;
    bool m_basicSplitterRestored;
    // Until the browser has been on screen its panes were never laid out.
    bool m_shown;
    QString m_lastDirectory;

    FileListRecord m_record;
    // Owns the models. Growing the vector moves only the unique_ptrs, so plain pointers to the
    // models stay good until their entry is removed. On destruction these members go before the
    // QWidget base deletes its child widgets, so rows still in the tree by then must not reach
    // into their models.
    std::vector<std::unique_ptr<FolderItemModel>> m_models;
    std::unique_ptr<KivoFileIconProvider> m_iconProvider;
};

#endif
