/*
 * Declares the base that concrete controls refine by overriding the input and draw hooks. The
 * non-virtual drawControl() fixes the order of the draw steps, while onDrawBegin(), onDraw() and
 * onDrawEnd() fill them in. Positions are stored relative to the parent and global ones are
 * computed on demand, so moving a parent moves its children without updating them. A control owns
 * its font and its two child containers, but not its parent or the child under the mouse.
 */
#ifndef GPU_GUI_BASIC_GUICONTROL_H
#define GPU_GUI_BASIC_GUICONTROL_H

#include "gpu/src/Tuple.h"
#include "gpu/src/gui/basic/guiObject.h"

#include <boost/signals2/signal.hpp>

#include <string>

class guiControlContainer;
class oglFont;

// An on-screen control in window coordinates: rectangle relative to its parent, colours, label,
// font, child controls in a non-client and a client area, mouse signals and a clipped draw pipeline.
class guiControl : public guiObject
{
public:
    explicit guiControl(velora::Gpu* gpu);
    virtual ~guiControl();

    // The font file every control loads; defaults to Liberation Sans (metric-compatible with Arial).
    static void setFontPath(const std::string& path);
    static std::string fontPath();

    boost::signals2::signal<void(guiControl*)> mouseEnterSignal;
    boost::signals2::signal<void(guiControl*)> mouseLeaveSignal;
    // The two integers are the mouse position local to the emitting control, as in the button
    // signals below.
    boost::signals2::signal<void(guiControl*, int, int)> mouseMoveSignal;
    boost::signals2::signal<void(guiControl*, int, int)> lMouseButtonDownSignal;
    boost::signals2::signal<void(guiControl*, int, int)> lMouseButtonUpSignal;

    using guiObject::create;
    // Must succeed before children are added or font() is used. A cx or cy of -1 is stored as 0.
    // With a null parent, local position and global position are the same.
    virtual ErrorValue create(guiControl* parent, int x, int y, int cx, int cy);
    virtual void autoSize() {}
    // Changes only this control's flag and requests no redraw; visible() can still return false
    // because of a hidden parent.
    virtual void setVisible(bool visible) { mVisible = visible; }
    virtual bool visible() const;
    virtual int x() const { return mX; }
    virtual int y() const { return mY; }
    virtual int cx() const { return mCx; }
    virtual int cy() const { return mCy; }
    virtual int globalX() const;
    virtual int globalY() const;
    virtual int localToGlobalX(int v) const { return v + globalX(); }
    virtual int localToGlobalY(int v) const { return v + globalY(); }
    virtual int globalToLocalX(int v) const { return v - globalX(); }
    virtual int globalToLocalY(int v) const { return v - globalY(); }
    virtual void moveTo(int x, int y);
    virtual void moveTo(int x, int y, int cx, int cy);
    virtual void resize(int cx, int cy);
    // Mouse handlers take global coordinates, whereas onResize() takes x and y relative to the
    // parent.
    virtual void onMouseMove(int x, int y);
    virtual void onMouseEnter();
    virtual void onMouseLeave();
    virtual void onLMouseButtonDown(int x, int y);
    virtual void onLMouseButtonUp(int x, int y);
    virtual void onKeyboard(unsigned char key, int a, int b, int c);
    virtual void onKeyDown(unsigned char key, int a, int b, int c);
    virtual void onKeyUp(unsigned char key, int a, int b, int c);
    virtual void onResize(int x, int y, int cx, int cy);
    // Overrides must keep the matrix push here and the pop in onDrawEnd() balanced, most simply by
    // calling the base versions.
    virtual ErrorValue onDrawBegin();
    virtual ErrorValue onDraw();
    virtual ErrorValue onDrawEnd();

    ErrorValue drawControl();
    ErrorValue redrawChildCtrls();
    void invalidate();

    guiControl* childCtrl(int x, int y) const;
    bool isChildCtrl(guiControl* control) const;
    void addControlToClientArea(guiControl* control);
    void addControlToNonClientArea(guiControl* control);

    // Takes effect at the next onDrawBegin(); when off, drawing is not clipped to the control and
    // its parent.
    void enableScissorTest() { mScissorTest = true; }
    void disableScissorTest() { mScissorTest = false; }
    int mouseX() const { return mMouseX; }
    int mouseY() const { return mMouseY; }
    Tuple4<float> color() const { return mColor; }
    Tuple4<float> textColor() const { return mTextColor; }
    Tuple4<float> bkgrndColor() const { return mBkgrndColor; }
    void setColor(const Tuple4<float>& c) { mColor = c; }
    // The three-component overloads set alpha to 1, which is opaque.
    void setColor(const Tuple3<float>& c) { mColor = Tuple4<float>(c, 1.0f); }
    void setTextColor(const Tuple4<float>& c) { mTextColor = c; }
    void setTextColor(const Tuple3<float>& c) { mTextColor = Tuple4<float>(c, 1.0f); }
    void setBkgrndColor(const Tuple4<float>& c) { mBkgrndColor = c; }
    void setBkgrndColor(const Tuple3<float>& c) { mBkgrndColor = Tuple4<float>(c, 1.0f); }
    bool hasFocus() const { return mHasFocus; }
    bool mouseOverCtrl() const { return mMouseOver; }
    bool lMouseButtonDown() const { return mLButtonDown; }
    oglFont* font() const { return mFont; }
    // The pointer is valid only until the label changes or the control is destroyed.
    const char* label() const { return mLabel.c_str(); }
    const std::string& std_label() const { return mLabel; }
    // Null becomes an empty label, because a std::string must not be assigned from a null pointer.
    void setLabel(const char* text) { mLabel = text ? text : ""; }
    void setLabel(const std::string& text) { mLabel = text; }
    guiControl* parent() const { return mParent; }
    guiControl* ctrlUnderMouse() const { return mCtrlUnderMouse; }

private:
    bool mScissorTest;
    int mX, mY, mCx, mCy;
    // Local coordinates, refreshed by button events as well as by moves.
    int mMouseX, mMouseY;
    Tuple4<float> mColor, mTextColor, mBkgrndColor;
    bool mVisible, mHasFocus, mMouseOver, mLButtonDown;
    // Null until create(); deleted by the destructor.
    oglFont* mFont;
    std::string mLabel;
    guiControl* mParent;
    // Direct child hit by the last mouse move, or null; it receives the button and key input.
    guiControl* mCtrlUnderMouse;
    guiControlContainer* mNonClient;
    guiControlContainer* mClient;
};

#endif
