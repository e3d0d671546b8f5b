/*
 * Loads the processing model from a database chosen by the test parameter and answers the boxes
 * that come up. A test inserts rows, calls load() to build a model from them, and then looks
 * entries up by path or key through at(), cell() and children(), all of which need that model.
 * BoxAnswers hands answerModals() an action that passes each modal widget to closeBox() and keeps
 * the texts for comparison.
 */
#ifndef TESTS_GUI_JOBS_SUPPORT_LIBRARYFIXTURE_H
#define TESTS_GUI_JOBS_SUPPORT_LIBRARYFIXTURE_H

// The processing library over a job database of each back end.

#include "JobDatabase.h"
#include "JobsTest.h"

#include "gui/jobs/ZrDataItem.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/toolkit/KivoMessageBox.h"

#include <tinyxml.h>

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QLabel>

namespace jobstest
{
using Model = Zr::ZrProcessingDataModel;

class Library : public ::testing::TestWithParam<dbintern::DbType>
{
protected:
    void SetUp() override
    {
        try
        {
            database.reset(new JobDatabase(GetParam()));
            database->credentials->getDBConnection();
        }
        catch (ErrorValue& e)
        {
            FAIL() << e.getMsg();
        }
    }
    void TearDown() override
    {
        model.reset();
        database.reset();
    }

    Model& load()
    {
        // Each call makes a new model, which is how rows written behind the old one get into the
        // tree. Indexes taken before are dead afterwards, so look them up again with at().
        model.reset(new Model(*database->credentials, QStringLiteral("ZrProcessingDataModel")));
        EXPECT_TRUE(model->importData());
        return *model;
    }

    // The index (column 0) of the entry with the path; invalid when not exactly one.
    QModelIndex at(const QString& path) const
    {
        const QList<QModelIndex> found = model->matchingIndexes(QModelIndex(), path, Model::PathColumn);
        if (found.size() != 1)
            return QModelIndex();
        return found.first().sibling(found.first().row(), 0);
    }
    QVariant cell(const QModelIndex& index, int column) const
    {
        return model->data(index.sibling(index.row(), column), Qt::DisplayRole);
    }
    QVariant cell(int pkey, int column) const
    {
        const QList<QModelIndex> found = model->matchingIndexes(QModelIndex(), pkey, Model::IdColumn);
        if (found.size() != 1)
            return QVariant();
        return cell(found.first(), column);
    }
    // Names and paths of the children of an entry, "name=path" each.
    QStringList children(const QModelIndex& parent) const
    {
        QStringList list;
        for (int r = 0; r < model->rowCount(parent); ++r)
        {
            const QModelIndex i = model->index(r, 0, parent);
            list << cell(i, Model::NameColumn).toString() + "=" + cell(i, Model::PathColumn).toString();
        }
        return list;
    }

    std::unique_ptr<JobDatabase> database;
    std::unique_ptr<Model> model;
};

// Text of a KivoMessageBox or a QMessageBox, "title|text"; closes it with its default answer
// unless `button` names another answer of a QMessageBox.
inline QString closeBox(QWidget* modal, QMessageBox::StandardButton button = QMessageBox::NoButton)
{
    // The special box types are tested before QDialog, because a QMessageBox is a QDialog too and
    // would otherwise be rejected instead of answered.
    if (auto* box = qobject_cast<KivoMessageBox*>(modal))
    {
        const QString text = box->title() + "|" + box->textLabel()->text();
        box->accept();
        return text;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal))
    {
        const QString text = box->windowTitle() + "|" + box->text();
        QAbstractButton* b =
            button == QMessageBox::NoButton ? static_cast<QAbstractButton*>(box->defaultButton()) : box->button(button);
        // A box without the wanted button, or without a default one, is left open, though its text
        // is still returned.
        if (b)
            b->click();
        return text;
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    return QStringLiteral("<unknown box>");
}

// Answers the boxes that come up, in order, with the given buttons, while it lives; records their
// texts.
class BoxAnswers
{
public:
    explicit BoxAnswers(QList<QMessageBox::StandardButton> buttons)
        : mButtons(new QList<QMessageBox::StandardButton>(buttons)), mTexts(new QStringList)
    {
        // The action gets shared copies of both lists and nothing of this object, since it may run
        // after the scope has gone.
        auto buttonsLeft = mButtons;
        auto texts = mTexts;
        mAnswerer = answerModals(
            [buttonsLeft, texts](QWidget* modal)
            {
                const QMessageBox::StandardButton b =
                    buttonsLeft->isEmpty() ? QMessageBox::NoButton : buttonsLeft->takeFirst();
                *texts << closeBox(modal, b);
                // Polling ends with the last button: a list of just Ok answers one box and leaves
                // a second alone. An empty list still answers one box, with its default button.
                return !buttonsLeft->isEmpty();
            });
    }
    ~BoxAnswers() { stopAnswerer(mAnswerer); }
    // A copy would share the answerer and stop it for both when the first of them is destroyed.
    BoxAnswers(const BoxAnswers&) = delete;
    BoxAnswers& operator=(const BoxAnswers&) = delete;
    QStringList texts() const { return *mTexts; }

private:
    std::shared_ptr<QList<QMessageBox::StandardButton>> mButtons;
    std::shared_ptr<QStringList> mTexts;
    QPointer<testsupport::ModalAnswers> mAnswerer;
};
} // namespace jobstest

#endif
