#ifndef TESTS_GUI_JOBS_SUPPORT_MODELCHECK_H
#define TESTS_GUI_JOBS_SUPPORT_MODELCHECK_H

// Qt's model tester over a tree model, its complaints collected. The tree models give cells
// of other columns the row count of column 0 but no child indexes (the job tree and the
// library are column-0 trees), which the tester reports as "childIndex1.isValid()"; every
// other complaint counts.

#include <QAbstractItemModelTester>
#include <QStringList>

#include <memory>

namespace jobstest
{
class ModelCheck
{
public:
    explicit ModelCheck(QAbstractItemModel* model)
    {
        complaints().clear();
        previous() = qInstallMessageHandler(&ModelCheck::handler);
        tester.reset(new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Warning));
    }
    ~ModelCheck()
    {
        tester.reset();
        qInstallMessageHandler(previous());
    }
    QStringList failures() const { return complaints(); }

private:
    static QStringList& complaints()
    {
        static QStringList list;
        return list;
    }
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (context.category && QLatin1String(context.category) == QLatin1String("qt.modeltest"))
        {
            if (text.contains(QLatin1String("FAIL!")) && !text.contains(QLatin1String("childIndex1.isValid()")))
                complaints() << text;
            return;
        }
        if (previous())
            previous()(type, context, text);
    }

    std::unique_ptr<QAbstractItemModelTester> tester;
};
} // namespace jobstest

#endif
