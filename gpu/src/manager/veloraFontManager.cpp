/*
 * Keeps plain pointers to fonts and refreshes them together; a font must be removed before it is
 * deleted, or invalidate() would call through a dangling pointer.
 */
#include "gpu/src/manager/veloraFontManager.h"

#include "gpu/src/shapes/oglFont.h"

#include <algorithm>

ErrorValue veloraFontManager::create()
{
    return ErrorValue();
}

ErrorValue veloraFontManager::invalidate()
{
    // Setting the unchanged size is deliberate: setFontSize() is what rebuilds the glyphs.
    for (size_t i = 0; i < mFonts.size(); ++i)
        mFonts[i]->setFontSize(mFonts[i]->fontSize());
    return ErrorValue();
}

void veloraFontManager::add(oglFont* font)
{
    mFonts.push_back(font);
}

void veloraFontManager::remove(oglFont* font)
{
    std::vector<oglFont*>::iterator it = std::find(mFonts.begin(), mFonts.end(), font);
    if (it != mFonts.end())
        mFonts.erase(it);
}
