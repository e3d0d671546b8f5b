/*
 * Places the support header's test environment macro once at file scope.
 */
#include "tests/gui/browser/BrowserTestSupport.h"

BROWSER_TEST_ENVIRONMENT();
