#ifndef FILEIO_LABELTABLE_H
#define FILEIO_LABELTABLE_H

// The text of `value` in a label table of {value, text} pairs that ends with a null text;
// "Unknown" when the table lacks the value (or there is no table).
template <class Label>
const char* labelText(const Label* table, int value)
{
    for (; table && table->text; ++table)
        if (table->value == value)
            return table->text;
    return "Unknown";
}

#endif
