/*
 * Keeps the child controls of one area, finds the one under a point and draws them in the order
 * they were added. Hit test and drawing both apply the same offset, so the sensitive area moves
 * with the picture. The container deletes the controls still listed when it is destroyed.
 */
#include "gpu/src/gui/basic/guiControlContainer.h"

#include "gpu/src/GpuError.h"
#include "gpu/src/gui/basic/guiControl.h"

#include <GL/glew.h>

#include <algorithm>

guiControlContainer::~guiControlContainer()
{
    // The list is emptied first, so a lookup made during the deletes finds no destroyed control.
    std::vector<guiControl*> owned;
    owned.swap(mControls);
    for (guiControl* c : owned)
        delete c;
}

ErrorValue guiControlContainer::create()
{
    ErrorValue e = guiObject::create();
    if (!e.isError())
        setValid(true);
    return e.propagate("Error creating control container.");
}

void guiControlContainer::addControl(guiControl* control)
{
    mControls.push_back(control);
}

void guiControlContainer::removeControl(guiControl* control)
{
    std::vector<guiControl*>::iterator it = std::find(mControls.begin(), mControls.end(), control);
    // Only unlisted, not deleted: ownership passes back to the caller.
    if (it != mControls.end())
        mControls.erase(it);
}

bool guiControlContainer::containsControl(guiControl* control) const
{
    return std::find(mControls.begin(), mControls.end(), control) != mControls.end();
}

guiControl* guiControlContainer::control(int x, int y) const
{
    for (guiControl* c : mControls)
    {
        if (!c->visible())
            continue;
        int left = c->globalX() + mOffset.x, top = c->globalY() + mOffset.y;
        // Both ends are inclusive: left 10 and width 20 cover 10 to 29. A control of zero size is
        // never hit.
        if (left <= x && x <= left + c->cx() - 1 && top <= y && y <= top + c->cy() - 1)
            return c;
    }
    return nullptr;
}

ErrorValue guiControlContainer::redraw()
{
    ErrorValue result;
    glPushMatrix();
    glTranslatef(static_cast<float>(mOffset.x), static_cast<float>(mOffset.y), 0.0f);
    for (guiControl* c : mControls)
    {
        result = c->drawControl();
        // Leaves the loop rather than the method, so that glPopMatrix() still runs.
        if (result.isError())
            break;
    }
    glPopMatrix();
    return result.propagate("Error drawing GUI");
}
