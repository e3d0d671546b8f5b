#pragma once

namespace dbintern
{
class Column;
}

namespace db
{

// Auto-increment generator of a key column. The name ("auto_increment") is
// the marker the back ends read; it is not copied.
class Sequence
{
public:
    explicit Sequence(const char* name);

    const char* name() const { return mName; }
    int currentValue(const dbintern::Column& column);
    int nextValue(const dbintern::Column& column);

private:
    const char* mName;
};

} // namespace db
