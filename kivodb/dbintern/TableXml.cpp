// Table XML export and import (members of dbintern::Table).
#include "foundation/Bench.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/Insert.h"
#include "kivodb/db/Logger.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Select.h"
#include "kivodb/dbintern/Column.h"
#include "kivodb/dbintern/DataBase.h"
#include "kivodb/dbintern/Table.h"

#include <boost/any.hpp>
#include <list>
#include <memory>
#include <sstream>
#include <tinyxml.h>

namespace dbintern
{
namespace
{

// Gives the elapsed time for the log lines. Dividing by 1000.0 keeps the fraction, so 1500 ms is
// logged as 1.5.
class Stopwatch
{
public:
    Stopwatch() : mBench(Kivo::Bench::CLEAR) {}
    std::string seconds() const
    {
        std::ostringstream os;
        os << mBench.diff_msec() / 1000.0;
        return os.str();
    }

private:
    Kivo::Bench mBench;
};

// Splits at the first dot: "customer.name" gives "customer" and "name", while a text without a dot
// becomes the table name and leaves the column empty.
void splitName(const std::string& full, std::string& table, std::string& column)
{
    const std::string::size_type dot = full.find('.');
    table = dot == std::string::npos ? full : full.substr(0, dot);
    column = dot == std::string::npos ? std::string() : full.substr(dot + 1);
}

// Returns the one integer primary key that importXml needs to link newly inserted rows. It reports
// failure by throwing ErrorValue, so it has to be called inside a try block that turns this into a
// return value.
IntColumn& singleIntKey(const Table& table)
{
    if (table.primaryKeys.size() != 1)
        throw ErrorValue("internal error: Cannot import a table with impossible DB structure: Table %s "
                         "is referenced by other tables but has a multi column primary key.",
                         table.name().c_str());
    Column* key = table.primaryKeys.front();
    auto* intKey = dynamic_cast<IntColumn*>(key);
    // Both tests are needed: the type name must say int, and the object must really be an
    // IntColumn for the reference returned below.
    if (key->type() != "int" || !intKey)
        throw ErrorValue("Importing a table with primary key of type different than int is not "
                         "supported. Table %s has primary key of type %s",
                         table.name().c_str(), key->type().c_str());
    return *intKey;
}

} // namespace

// Writes one column of a row as an attribute named after the bare column. Failures come back as a
// return value and not as an exception, so callers must check the result.
ErrorValue Table::insertColumnIntoXml(const Column* column, db::Row* row, TiXmlElement* element, bool skipSequence)
{
    try
    {
        // A skipped sequence column counts as success and leaves no attribute, so generated keys
        // do not end up in the XML.
        if (skipSequence && column->usesSequence())
            return ErrorValue();
        const std::string name = column->name(true);
        if (column->type() == "int")
        {
            // The typed access is used when the object really is an IntColumn; otherwise the
            // generic access below handles the column.
            if (auto ic = dynamic_cast<const IntColumn*>(column))
            {
                element->SetAttribute(name, row->getData(*ic));
                return ErrorValue();
            }
        }
        element->SetAttribute(name, row->getData(*column));
    }
    catch (ErrorValue& e)
    {
        return e;
    }
    catch (boost::bad_any_cast&)
    {
        // The exporters catch only ErrorValue, so a bad cast is converted here before it can pass
        // through them.
        return ErrorValue("Column %s holds a value of another type", column->name(false).c_str());
    }
    return ErrorValue();
}

// Shared body of the two unmapped exports; a null condition selects the whole table. Rows already
// appended to the parent stay there if a later row fails.
ErrorValue Table::exportRows(TiXmlHandle& handle, const db::Condition* condition)
{
    Stopwatch watch;
    TiXmlElement* parent = handle.ToElement();
    if (!parent)
        return ErrorValue("XML handle is NULL");
    try
    {
        db::Select select;
        select.all(*this);
        if (condition)
            select.where(*condition);
        // The result set belongs to the back end and is replaced by the next select, so no other
        // query may run inside the row loop.
        db::ResultSet* rs = mDatabase->execute(select);
        const unsigned int rows = rs->rowCount();
        for (unsigned int r = 0; r < rows; ++r)
        {
            TiXmlElement element(mName);
            for (Column* c : columns)
            {
                ErrorValue err = insertColumnIntoXml(c, rs->getRow(r), &element, true);
                // The error is thrown to the catch block below, which adds the table name to it.
                if (err.isError())
                    throw err;
            }
            // TinyXML inserts a copy, so the local element may go out of scope after each row.
            parent->InsertEndChild(element);
        }
        mDatabase->logger().log(db::Logger::eRecords, "Exported table " + mName + " containing " +
                                                          std::to_string(rows) + " records in " + watch.seconds() +
                                                          " s");
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Exporting table '%s' to XML failed", mName.c_str());
    }
    return ErrorValue();
}

ErrorValue Table::exportXml(TiXmlHandle& handle)
{
    return exportRows(handle, nullptr);
}

ErrorValue Table::exportXml(TiXmlHandle& handle, const db::Condition& condition)
{
    return exportRows(handle, &condition);
}

// Exports the table with chosen foreign keys replaced by natural values. With keyMap
// "order.customer_id" -> "customer.name", the attribute customer_id is dropped and an attribute
// customer holding the name is written instead. An excluded column is left out even if keyMap
// names it.
ErrorValue Table::exportXml(TiXmlHandle& handle, std::map<std::string, std::vector<std::string>> keyMap,
                            std::set<std::string> exclude)
{
    Stopwatch watch;
    TiXmlElement* parent = handle.ToElement();
    if (!parent)
        return ErrorValue("XML handle is NULL");
    try
    {
        db::Select select;
        select.all(*this);
        // Further selects follow, which replace the back end's result set.
        const db::ResultSet rows = *mDatabase->execute(select);
        std::map<std::string, std::vector<const Column*>> pathCache;
        std::map<std::string, std::map<std::string, std::string>> valueCache;
        for (unsigned int r = 0; r < rows.rowCount(); ++r)
        {
            TiXmlElement element(mName);
            for (Column* c : columns)
            {
                // Both exclude and keyMap are matched against the full table.column name, while
                // the XML attribute uses the bare name.
                const std::string full = c->name(false);
                if (exclude.count(full))
                    continue;
                ErrorValue err = insertColumnIntoXml(c, rows.getRow(r), &element, true);
                if (err.isError())
                    throw err;
                auto mapped = keyMap.find(full);
                if (mapped == keyMap.end())
                    continue;
                if (!c->references())
                    throw ErrorValue("Column %s is not a foreign key", full.c_str());
                const std::string bare = c->name(true);
                // The key is taken as text from the attribute just written, then that attribute is
                // removed. The text has to be copied first, because the pointer refers to memory
                // owned by the attribute.
                const char* fk = element.Attribute(bare.c_str());
                const std::string fkText = fk ? fk : "";
                element.RemoveAttribute(bare);
                for (const std::string& natural : mapped->second)
                {
                    std::string t, col;
                    splitName(natural, t, col);
                    auto cached = pathCache.find(natural);
                    if (cached == pathCache.end())
                    {
                        std::vector<const Column*> path;
                        // At least two entries are required because path[n - 2] is read below; a
                        // shorter path would index before its start.
                        if (!findPath(t, c, path) || path.size() < 2)
                            throw ErrorValue("No path from %s to %s found", full.c_str(), natural.c_str());
                        cached = pathCache.emplace(natural, path).first;
                    }
                    const std::vector<const Column*>& path = cached->second;
                    Column* naturalColumn = mDatabase->getColumnByName(t, col);
                    if (!naturalColumn)
                        throw ErrorValue("Column %s.%s not found", t.c_str(), col.c_str());
                    auto& tableCache = valueCache[t];
                    auto value = tableCache.find(fkText);
                    if (value == tableCache.end())
                    {
                        const int n = static_cast<int>(path.size());
                        // Starts at the referenced key and joins outward to the natural column's
                        // table. With n = 4, path[2] is compared with the key text and j = 1 adds
                        // the join path[1] = path[0]; with n = 2 the loop does not run, as the
                        // natural column is in the directly referenced table.
                        db::Condition condition(*path[n - 2]);
                        condition.equals(fkText);
                        for (int j = n - 3; j >= 1; j -= 2)
                        {
                            db::Condition join(*path[j]);
                            join.equals(*path[j - 1]);
                            // The overloaded operator adds the join to condition itself, which is
                            // why its result is not used.
                            condition&& join;
                        }
                        db::Select lookup(*naturalColumn, false);
                        lookup.where(condition);
                        db::ResultSet* rs = mDatabase->execute(lookup);
                        // Exactly one row must match: none means a dangling key, several an
                        // ambiguous one. The row number in the message counts from 1.
                        if (rs->rowCount() != 1)
                            throw ErrorValue("Database inconsistent: In row %d: could not resolve %s fkey %s to %s",
                                             static_cast<int>(r + 1), full.c_str(), fkText.c_str(), natural.c_str());
                        // The cache and the attribute hold strings, so other column types are
                        // rejected before the value is read.
                        if (naturalColumn->type() != "string")
                            throw ErrorValue("internal error: unsupported data type %s of column %s",
                                             naturalColumn->type().c_str(), naturalColumn->name(false).c_str());
                        value = tableCache.emplace(fkText, rs->getRow(0)->getData(*naturalColumn)).first;
                    }
                    element.SetAttribute(t, value->second);
                }
            }
            parent->InsertEndChild(element);
        }
        mDatabase->logger().log(db::Logger::eRecords, "Exported table " + mName + " containing " +
                                                          std::to_string(rows.rowCount()) + " records in " +
                                                          watch.seconds() + " s");
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Exporting table '%s' to XML failed", mName.c_str());
    }
    return ErrorValue();
}

// Reverses the mapped export on the XML elements in place: for each mapped key, the natural
// attributes are removed and the bare key column is set to the resolved key value. Rows missing
// from the referenced tables are inserted on the way. A failure leaves elements already rewritten
// and rows already inserted as they are.
ErrorValue Table::importXml(TiXmlHandle handle, const std::map<std::string, std::vector<std::string>>& keyMap)
{
    Stopwatch watch;
    TiXmlElement* first = handle.ToElement();
    // Unlike export, an empty handle is no error: there is simply nothing to import.
    if (!first)
        return ErrorValue();
    for (const auto& entry : keyMap)
    {
        const std::string& key = entry.first;
        // Lives for one keyMap entry, so results for different key columns never mix.
        std::map<std::string, std::string> resultCache;
        std::string kt, kc;
        splitName(key, kt, kc);
        Column* keyColumn = mDatabase->getColumnByName(kt, kc);
        if (!keyColumn)
            return ErrorValue("Column %s.%s not found", kt.c_str(), kc.c_str())
                .propagate("Importing table '%s' from XML failed", mName.c_str());
        std::list<Path> paths;
        for (const std::string& natural : entry.second)
        {
            std::string t, c;
            splitName(natural, t, c);
            if (!mDatabase->getColumnByName(t, c))
                return ErrorValue("Column %s.%s not found", t.c_str(), c.c_str())
                    .propagate("Importing table '%s' from XML failed", mName.c_str());
            Path p;
            p.name = natural;
            if (!findPath(t, keyColumn, p.path) || p.path.size() < 2)
                return ErrorValue("No path from %s to %s found", key.c_str(), natural.c_str())
                    .propagate("Importing table '%s' from XML failed", mName.c_str());
            // Keeps a longest path at the front, since inserts later run in list order and the
            // remoter table has to exist before a row can refer to it. Lengths 2 then 4 end up as
            // 4, 2; equal lengths keep their order.
            if (!paths.empty() && p.path.size() > paths.front().path.size())
                paths.push_front(p);
            else
                paths.push_back(p);
        }
        if (paths.empty())
            continue;

        // The first element is taken as given and only its followers are matched by name, so the
        // handle must already stand on an element of this table.
        for (TiXmlElement* element = first; element; element = element->NextSiblingElement(mName.c_str()))
        {
            const int line = element->Row();
            std::string description;
            std::unique_ptr<db::Condition> condition;
            std::vector<db::Insert> inserts;
            for (const Path& p : paths)
            {
                std::string t, c;
                splitName(p.name, t, c);
                // The attribute is named after the table alone, just as the mapped export writes
                // it.
                const char* attr = element->Attribute(t.c_str());
                if (!attr)
                    return ErrorValue("%d: No attribute %s found", line, t.c_str());
                const std::string value = attr;
                description += p.name + "=" + value + " ";
                Column* natural = mDatabase->getColumnByName(t, c);
                db::Condition compare(*natural);
                compare.equals(value);
                // The first comparison creates the condition; the following ones are added to it,
                // so a row must match all natural values together.
                if (!condition)
                    condition.reset(new db::Condition(compare));
                else
                    *condition&& compare;
                const int n = static_cast<int>(p.path.size());
                // Adds the joins between the natural column's table and the referenced key. With n
                // = 4 only path[0] = path[1] is added; the last two entries are the referenced key
                // and the mapped column itself, which need no join here.
                for (int k = 0; k < n - 2; k += 2)
                {
                    db::Condition join(*p.path[k]);
                    join.equals(*p.path[k + 1]);
                    *condition&& join;
                    // A join takes over only its own column's table; the foreign key's table must be
                    // listed too, or a key map that skips it selects from a table that is not there.
                    condition->addTableName(*p.path[k + 1]);
                }
                // Prepared for each natural value but executed only if the lookup below finds no
                // row.
                db::Insert insert(natural->table());
                insert.columns(db::ColumnList(*natural, value.c_str(), value.size()));
                inserts.push_back(insert);
                element->RemoveAttribute(t);
            }

            try
            {
                db::Select select(true);
                select.where(*condition);
                // The SQL text contains all compared values, so it serves as the cache key:
                // elements with the same natural values share one lookup.
                const std::string sql = select.sql();
                auto cached = resultCache.find(sql);
                if (cached == resultCache.end())
                {
                    db::ResultSet* rs = mDatabase->execute(select);
                    if (rs->rowCount() == 0)
                    {
                        IntColumn* previousKey = nullptr;
                        int previousValue = 0;
                        // Inserts the missing rows one after another, each linked to the one
                        // before through previousKey and previousValue. The first row has no
                        // predecessor and gets no foreign key.
                        for (db::Insert& insert : inserts)
                        {
                            const Table& table = insert.affectedTable();
                            IntColumn& keyOfTable = singleIntKey(table);
                            if (previousKey)
                            {
                                Column* fk = nullptr;
                                for (Column* col : table.columns)
                                    if (col->references() == previousKey && !fk)
                                        fk = col;
                                auto* intFk = dynamic_cast<IntColumn*>(fk);
                                if (!intFk)
                                    throw ErrorValue("NOT FOUND (TODO)");
                                insert.columns(db::ColumnList(*intFk, previousValue));
                            }
                            int newKey = 0;
                            try
                            {
                                mDatabase->execute(insert);
                                // Read directly after the insert, while the key's current value
                                // still belongs to the new row.
                                newKey = keyOfTable.currentValue();
                                mDatabase->logger().log(db::Logger::eRecords, "Added new " + table.name() + " record ");
                            }
                            catch (ErrorValue& e)
                            {
                                // Only code 2 is handled as an existing row; other errors are
                                // rethrown to the outer catch, which ends the import.
                                if (e.getCode() != 2)
                                    throw;
                                // The row exists already: use its key.
                                const db::ColumnList& values = insert.insertedColumns();
                                std::unique_ptr<db::Condition> existing;
                                // Searches with the same values the insert carried, including the
                                // foreign key if one was added, so the row found hangs under the
                                // same parent.
                                for (const auto& col : values.columns())
                                {
                                    db::Condition same(*col);
                                    same.equals(values.getData(*col));
                                    if (!existing)
                                        existing.reset(new db::Condition(same));
                                    else
                                        *existing&& same;
                                }
                                db::Select keySelect(keyOfTable, false);
                                keySelect.where(*existing);
                                newKey = mDatabase->execute(keySelect)->getRow(0)->getData(keyOfTable);
                            }
                            // Set for new and existing rows alike, so the next insert links
                            // correctly in both cases.
                            previousKey = &keyOfTable;
                            previousValue = newKey;
                        }
                        // Runs the original lookup again, because rs held an empty result and the
                        // queries in between have replaced it. A row must be found now.
                        rs = mDatabase->execute(select);
                        if (rs->rowCount() == 0)
                            throw ErrorValue("Database inconsistent: In row %d: Could not resolve mapping %s", line,
                                             description.c_str());
                    }
                    if (rs->rowCount() > 1)
                        throw ErrorValue("Database inconsistent: In row %d: Multiple entries %s found", line,
                                         description.c_str());
                    const Path& front = paths.front();
                    // The entry before the last is the key column the mapped column refers to, so
                    // its value is what belongs in the XML.
                    const Column& resolved = *front.path[front.path.size() - 2];
                    cached = resultCache.emplace(sql, rs->getRow(0)->getData(resolved)).first;
                }
                element->SetAttribute(keyColumn->name(true), cached->second);
            }
            catch (ErrorValue& e)
            {
                return e.propagate("Error while importing table %s", mName.c_str());
            }
        }
    }
    // Reached only when all mapped keys were resolved; each failure above returns earlier without
    // this line.
    mDatabase->logger().log(db::Logger::eDuration, "Imported table " + mName + " in " + watch.seconds() + " s");
    return ErrorValue();
}

} // namespace dbintern
