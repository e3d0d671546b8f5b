#ifndef GPU_CONTEXT_VELORARENDERINGCONTEXT_H
#define GPU_CONTEXT_VELORARENDERINGCONTEXT_H

#include "foundation/ErrorValue.h"
#include "gpu/src/context/veloraDeviceContext.h"

// One OpenGL rendering context on GLX: a compatibility context drawing into a 1x1 pbuffer.
// A context made elsewhere (e.g. the viewer's Qt GLXContext) can be wrapped with set() and passed
// to create() as the context to share objects with; such a wrapped context is never destroyed here.
// Copies share the native context; only release() destroys it.
class veloraRenderingContext
{
public:
    veloraRenderingContext();
    virtual ~veloraRenderingContext();

    virtual ErrorValue create(veloraDeviceContext& dc, veloraRenderingContext& shareWith);
    virtual ErrorValue makeCurrent();
    virtual ErrorValue release();

    void* get() const { return mContext; }
    void set(void* context);
    // Wraps a context made elsewhere together with its Display* and a drawable, so that makeCurrent
    // works on it too; release() only clears it from the calling thread, never destroys it.
    void adopt(void* context, void* display, unsigned long drawable);
    void* display() const { return mDisplay; }
    veloraDeviceContext dc() const { return mDc; }
    void setDC(const veloraDeviceContext& dc) { mDc = dc; }

    // The pbuffer drawable (GLXPbuffer) of a context made by create(); 0 otherwise.
    unsigned long drawable() const { return mDrawable; }

private:
    void* mContext;
    veloraDeviceContext mDc;
    unsigned long mDrawable;
    void* mDisplay;
    bool mOwned;
};

#endif
