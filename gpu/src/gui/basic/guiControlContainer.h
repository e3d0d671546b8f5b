#ifndef GPU_GUI_BASIC_GUICONTROLCONTAINER_H
#define GPU_GUI_BASIC_GUICONTROLCONTAINER_H

#include "gpu/src/Tuple.h"
#include "gpu/src/gui/basic/guiObject.h"

#include <vector>

class guiControl;

// An ordered list of owned controls drawn and hit-tested with an offset.
class guiControlContainer : public guiObject
{
public:
    explicit guiControlContainer(velora::Gpu* gpu) : guiObject(gpu), mOffset(0, 0) {}
    virtual ~guiControlContainer();

    virtual ErrorValue create();

    void addControl(guiControl* control);
    void removeControl(guiControl* control);
    bool containsControl(guiControl* control) const;
    std::vector<guiControl*> controls() const { return mControls; }
    void setOffset(int x, int y) { mOffset = Tuple2<int>(x, y); }
    Tuple2<int> offset() const { return mOffset; }

    // The first visible control whose rectangle, shifted by the offset, holds the point.
    guiControl* control(int x, int y) const;
    ErrorValue redraw();

private:
    std::vector<guiControl*> mControls;
    Tuple2<int> mOffset;
};

#endif
