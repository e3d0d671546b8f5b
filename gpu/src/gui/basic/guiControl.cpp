/*
 * Implements what controls have in common: creation inside a parent, geometry, input routing and
 * clipped drawing. Mouse input arrives in global coordinates; a control converts it to its own,
 * emits a signal and hands the global values on to the child found by the last mouse move. Drawing
 * nests the same way: drawControl() runs onDrawBegin(), onDraw() and onDrawEnd(), and the last of
 * these draws both child containers inside the matrix pushed by the first. Children can be added
 * only after create() has made the containers.
 */
#include "gpu/src/gui/basic/guiControl.h"

#include "gpu/src/Gpu.h"
#include "gpu/src/app/veloraWindow.h"
#include "gpu/src/gui/basic/guiControlContainer.h"
#include "gpu/src/shapes/oglFont.h"

#include <GL/glew.h>

#include <algorithm>

namespace
{
// Guards g_fontPath, which all controls share and which may be replaced on one thread while
// another creates a control.
boost::mutex g_fontPathMutex;
std::string g_fontPath = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
} // namespace

// Affects only controls created afterwards, because create() loads the font file once.
void guiControl::setFontPath(const std::string& path)
{
    boost::mutex::scoped_lock lock(g_fontPathMutex);
    g_fontPath = path;
}

std::string guiControl::fontPath()
{
    // The returned copy is made while the lock is held, so a caller cannot read a string that is
    // being replaced.
    boost::mutex::scoped_lock lock(g_fontPathMutex);
    return g_fontPath;
}

guiControl::guiControl(velora::Gpu* gpu)
    : guiObject(gpu), mScissorTest(true), mX(0), mY(0), mCx(0), mCy(0), mMouseX(0), mMouseY(0), mColor(0, 0, 0, 1),
      mTextColor(0, 0, 0, 1), mBkgrndColor(0.9f, 0.9f, 0.9f, 1), mVisible(true), mHasFocus(false), mMouseOver(false),
      mLButtonDown(false), mFont(nullptr), mParent(nullptr), mCtrlUnderMouse(nullptr), mNonClient(nullptr),
      mClient(nullptr)
{
}

// The containers delete the controls added to them, so a child must not be deleted elsewhere while
// it is still listed.
guiControl::~guiControl()
{
    delete mNonClient;
    delete mFont;
    delete mClient;
}

ErrorValue guiControl::create(guiControl* parent, int x, int y, int cx, int cy)
{
    ErrorValue e = guiObject::create();
    // A second create() on a valid control stops here, before the pointers below could be
    // overwritten.
    if (e.isError())
        return e.propagate("Error creating control.");
    mParent = parent;
    mX = x;
    mY = y;
    mCx = cx == -1 ? 0 : cx;
    mCy = cy == -1 ? 0 : cy;
    mNonClient = new guiControlContainer(gpu());
    mNonClient->create();
    mClient = new guiControlContainer(gpu());
    mClient->create();
    // The parent's client container takes ownership. It exists only once the parent's own create()
    // has run; before that the control is silently not added.
    if (parent)
        parent->addControlToClientArea(this);
    mFont = new oglFont;
    mFont->create(fontPath());
    mFont->setFontSize(12);
    setValid(true);
    return ErrorValue();
}

bool guiControl::visible() const
{
    // Recursive through the parents, so hiding one control hides its whole subtree while the
    // children keep their own flags.
    return mVisible && (!mParent || mParent->visible());
}

int guiControl::globalX() const
{
    // Sums the offsets up to the root: x 10 in a parent at 100 whose own parent is at 0 gives 110.
    return (mParent ? mParent->globalX() : 0) + mX;
}

int guiControl::globalY() const
{
    return (mParent ? mParent->globalY() : 0) + mY;
}

void guiControl::moveTo(int x, int y)
{
    moveTo(x, y, mCx, mCy);
}

void guiControl::moveTo(int x, int y, int cx, int cy)
{
    // Both moveTo() overloads and resize() end in onResize(), so an override there sees each
    // change of the rectangle.
    onResize(x, y, cx, cy);
}

void guiControl::resize(int cx, int cy)
{
    onResize(mX, mY, cx, cy);
}

void guiControl::onResize(int x, int y, int cx, int cy)
{
    mX = x;
    mY = y;
    mCx = cx;
    mCy = cy;
}

guiControl* guiControl::childCtrl(int x, int y) const
{
    if (!visible())
        return nullptr;
    // The point is global. Non-client children are asked first and win over client ones. Only
    // direct children are searched; each child resolves deeper nesting in its own onMouseMove().
    guiControl* c = mNonClient ? mNonClient->control(x, y) : nullptr;
    if (!c && mClient)
        c = mClient->control(x, y);
    return c;
}

bool guiControl::isChildCtrl(guiControl* control) const
{
    return (mNonClient && mNonClient->containsControl(control)) || (mClient && mClient->containsControl(control));
}

void guiControl::addControlToClientArea(guiControl* control)
{
    if (mClient)
        mClient->addControl(control);
}

void guiControl::addControlToNonClientArea(guiControl* control)
{
    if (mNonClient)
        mNonClient->addControl(control);
}

void guiControl::invalidate()
{
    if (gpu() && gpu()->window())
        gpu()->window()->invalidateCtrl(this);
}

void guiControl::onMouseMove(int x, int y)
{
    mMouseX = globalToLocalX(x);
    mMouseY = globalToLocalY(y);
    mouseMoveSignal(this, mMouseX, mMouseY);
    guiControl* c = childCtrl(x, y);
    if (c != mCtrlUnderMouse)
    {
        if (mCtrlUnderMouse)
        {
            // The old child gets this move although it is no longer the one hit, so that it can in
            // turn send a leave to a nested control it was tracking.
            mCtrlUnderMouse->onMouseMove(x, y);
            mCtrlUnderMouse->onMouseLeave();
        }
        mCtrlUnderMouse = c;
        if (c)
        {
            // Enter comes before the first move, so handlers of that move already find
            // mouseOverCtrl() true.
            c->onMouseEnter();
            c->onMouseMove(x, y);
        }
    }
    else if (c)
    {
        c->onMouseMove(x, y);
    }
}

void guiControl::onMouseEnter()
{
    mMouseOver = true;
    mouseEnterSignal(this);
    invalidate();
}

void guiControl::onMouseLeave()
{
    mMouseOver = false;
    mouseLeaveSignal(this);
    invalidate();
}

void guiControl::onLMouseButtonDown(int x, int y)
{
    mLButtonDown = true;
    mMouseX = globalToLocalX(x);
    mMouseY = globalToLocalY(y);
    lMouseButtonDownSignal(this, mMouseX, mMouseY);
    // No new hit test is made: the press goes to the child found by the last onMouseMove(), and to
    // none if there was no move yet.
    if (mCtrlUnderMouse)
        mCtrlUnderMouse->onLMouseButtonDown(x, y);
    invalidate();
}

void guiControl::onLMouseButtonUp(int x, int y)
{
    mLButtonDown = false;
    mMouseX = globalToLocalX(x);
    mMouseY = globalToLocalY(y);
    lMouseButtonUpSignal(this, mMouseX, mMouseY);
    if (mCtrlUnderMouse)
        mCtrlUnderMouse->onLMouseButtonUp(x, y);
    invalidate();
}

void guiControl::onKeyboard(unsigned char key, int a, int b, int c)
{
    // Keys follow the mouse down the chain of hovered controls; mHasFocus plays no part.
    if (mCtrlUnderMouse)
        mCtrlUnderMouse->onKeyboard(key, a, b, c);
}

void guiControl::onKeyDown(unsigned char key, int a, int b, int c)
{
    if (mCtrlUnderMouse)
        mCtrlUnderMouse->onKeyDown(key, a, b, c);
}

void guiControl::onKeyUp(unsigned char key, int a, int b, int c)
{
    if (mCtrlUnderMouse)
        mCtrlUnderMouse->onKeyUp(key, a, b, c);
}

ErrorValue guiControl::drawControl()
{
    ErrorValue result;
    if (!visible())
        return result;
    result = onDrawBegin();
    if (result.isError())
    {
        // onDrawBegin() has pushed a matrix even when it reports an error, so onDrawEnd() must
        // still pop it. The first error is the one returned.
        onDrawEnd();
        return result.propagate("Error drawing control");
    }
    result = onDraw();
    if (result.isError())
    {
        onDrawEnd();
        return result.propagate("Error drawing control");
    }
    return onDrawEnd().propagate("Error drawing control");
}

ErrorValue guiControl::onDrawBegin()
{
    glPushMatrix();
    if (mScissorTest)
    {
        int left = globalX(), top = globalY(), width = mCx, height = mCy;
        if (mParent)
        {
            left = std::max(left, mParent->globalX());
            top = std::max(top, mParent->globalY());
            // Cuts the right edge to the parent's: with the parent spanning 100 to 300 and this
            // control 250 to 350, width becomes 300 - 250 = 50.
            if (mParent->globalX() + mParent->cx() < globalX() + mCx)
                width = mParent->globalX() + mParent->cx() - left;
            if (mParent->globalY() + mParent->cy() < globalY() + mCy)
                height = mParent->globalY() + mParent->cy() - top;
        }
        int windowHeight = 0;
        if (gpu() && gpu()->window() && gpu()->window()->mainCtrl())
            windowHeight = gpu()->window()->mainCtrl()->cy();
        glEnable(GL_SCISSOR_TEST);
        // glScissor measures y from the bottom, controls from the top: in a window 600 high, top
        // 50 and height 100 give 450. A control lying beyond its parent's edge can yield a
        // negative size, which OpenGL rejects, hence the clamp to 0.
        glScissor(left, windowHeight - top - height, std::max(width, 0), std::max(height, 0));
    }
    // The local position is enough, since the parent's translation is already in the matrix.
    glTranslatef(static_cast<float>(mX), static_cast<float>(mY), 0.0f);
    return velora::Gpu::returnError().propagate("Internal error in guiControl::onDrawBegin");
}

ErrorValue guiControl::onDraw()
{
    return velora::Gpu::returnError().propagate("Internal error in guiControl::onDraw");
}

ErrorValue guiControl::onDrawEnd()
{
    // Switched off before the children draw, as each child sets its own clip rectangle. The matrix
    // is popped only after them because they are placed relative to this control.
    if (mScissorTest)
        glDisable(GL_SCISSOR_TEST);
    ErrorValue result = redrawChildCtrls();
    glPopMatrix();
    return result.propagate("Internal error in guiControl::onDrawEnd");
}

ErrorValue guiControl::redrawChildCtrls()
{
    ErrorValue result;
    if (mNonClient)
        result = mNonClient->redraw();
    if (!result.isError() && mClient)
        result = mClient->redraw();
    return result.propagate("Error redrawing child controls.");
}
