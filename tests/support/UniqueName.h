#ifndef TESTS_SUPPORT_UNIQUENAME_H
#define TESTS_SUPPORT_UNIQUENAME_H

// A name of its own at every use in a translation unit: sources compiled in one batch share
// their file scope, and each still registers what it registers when compiled alone.
#define TINTWERK_CONCAT_NAME_(a, b) a##b
#define TINTWERK_CONCAT_NAME(a, b) TINTWERK_CONCAT_NAME_(a, b)
#define TINTWERK_UNIQUE_NAME(base) TINTWERK_CONCAT_NAME(base, __COUNTER__)

#endif
