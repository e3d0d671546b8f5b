/*
 * Declares the XPM string arrays from which initSequenceDialogPixmaps builds the recorder and
 * partition pictures.
 */
#ifndef GUI_BROWSER_BROWSERXPM_H
#define GUI_BROWSER_BROWSERXPM_H

namespace BrowserXpm
{
extern const char* const discRecorderLarge[];
extern const char* const discRecorderSmall[];
extern const char* const partitionLarge[];
extern const char* const partitionSmall[];
} // namespace BrowserXpm

#endif
