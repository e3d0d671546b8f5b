/*
 * Declares the exposure question, whose widgets are all created in the constructor and shown or
 * hidden as the user answers.
 */
#ifndef GUI_APP_ZRCEXPOSURECONFIRMATIONDIALOG_H
#define GUI_APP_ZRCEXPOSURECONFIRMATIONDIALOG_H

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

// Asks whether the exposure index of a loaded image is the current one, and lets the user pick another.
class ZrcExposureConfirmationDialog : public QDialog
{
    Q_OBJECT

public:
    ZrcExposureConfirmationDialog(QWidget* parent, int exposureIndex);
    ~ZrcExposureConfirmationDialog() override;

    // Reads the list whether or not it was ever shown; 0 means that no entry is selected.
    int getSelectedExposure() const;

    // The accessors lend out widgets that the dialog owns; the pointers end with it.
    QComboBox* exposureCombo() const { return m_combo; }
    QPushButton* yesButton() const { return m_yes; }
    QPushButton* noButton() const { return m_no; }
    QPushButton* acceptButton() const { return m_accept; }
    QLabel* currentLabel() const { return m_current; }
    QLabel* promptLabel() const { return m_prompt; }
    QLabel* asaLabel() const { return m_asa; }

public slots:
    void selectExposure();

private:
    // All of these are children of the dialog or of its frame, so Qt deletes them.
    QFrame* m_frame;
    QComboBox* m_combo;
    QLabel* m_asa;
    QLabel* m_prompt;
    QLabel* m_current;
    QLabel* m_question;
    QPushButton* m_yes;
    QPushButton* m_no;
    QPushButton* m_accept;
};

#endif
