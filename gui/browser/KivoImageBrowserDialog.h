/*
 * Declares a modal window around a single browser, offering the same result interface as the
 * browser itself. The dialog keeps no copy of the choice, so callers read it after the dialog is
 * accepted and before it is destroyed.
 */
#ifndef GUI_BROWSER_KIVOIMAGEBROWSERDIALOG_H
#define GUI_BROWSER_KIVOIMAGEBROWSERDIALOG_H

#include "gui/browser/ImageSequenceInfoProviderInterface.h"
#include "gui/toolkit/KivoDialog.h"

class ImageBrowserOutput;
class KivoDRInterface;
class KivoImageBrowser;
class QPushButton;

// The modal dialog in which the user picks an image sequence: one browser with Apply and Cancel.
class KivoImageBrowserDialog : public KivoDialog, public virtual ImageSequenceInfoProviderInterface
{
    Q_OBJECT
    Q_INTERFACES(ImageSequenceInfoProviderInterface)

public:
    KivoImageBrowserDialog(KivoDRInterface* info, const QString& directory, bool acceptSingleImages,
                           const QString& startSequence, bool showSequencePreview, QWidget* parent = nullptr);
    ~KivoImageBrowserDialog() override;

    ImageSequenceInfoInterface* getSequenceInfo() const override;
    ImageBrowserOutput* getImageBrowserOutput() const;
    void setDpxDecodingMethod(int method);
    void allowUnknownImageType(bool allow);
    void readSettings();
    // Stores the window's size and position in any case; withBrowser adds the browser's own
    // settings. The destructor passes false, so a caller who wants those saved through the dialog
    // must call this with true.
    void writeSettings(bool withBrowser);

    KivoImageBrowser* browser() const { return m_browser; }
    QPushButton* applyButton() const { return m_apply; }

public slots:
    void onSequenceSelectionChanged(bool isSequenceSelected);

private:
    // Created with the dialog as parent, so Qt deletes it and no destructor code has to.
    KivoImageBrowser* m_browser;
    QPushButton* m_apply;
};

#endif
