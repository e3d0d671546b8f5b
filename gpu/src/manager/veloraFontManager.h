#ifndef GPU_MANAGER_VELORAFONTMANAGER_H
#define GPU_MANAGER_VELORAFONTMANAGER_H

#include "foundation/ErrorValue.h"

#include <vector>

class oglFont;

// The window's list of fonts (not owned).
class veloraFontManager
{
public:
    veloraFontManager() {}
    virtual ~veloraFontManager() {}
    virtual ErrorValue create();
    // Rebuilds every font's glyphs in the current context.
    virtual ErrorValue invalidate();

    void add(oglFont* font);
    void remove(oglFont* font);
    const std::vector<oglFont*>& fonts() const { return mFonts; }

private:
    std::vector<oglFont*> mFonts;
};

#endif
