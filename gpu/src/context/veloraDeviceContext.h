#ifndef GPU_CONTEXT_VELORADEVICECONTEXT_H
#define GPU_CONTEXT_VELORADEVICECONTEXT_H

// Native drawing target of the main window. On X11: the window id as handle, the Display*, an
// XVisualInfo*, a GLXFBConfig as buffer configuration. Display and configuration may stay null;
// the rendering contexts then use the library's own display connection and configuration.
class veloraDeviceContext
{
public:
    veloraDeviceContext()
        : mHandle(nullptr), mVi(nullptr), mDisplay(nullptr), mPixelFormat(nullptr), mOffscreen(false),
          mBufferConfig(nullptr)
    {
    }
    virtual ~veloraDeviceContext() {}

    void* get() const { return mHandle; }
    void set(void* handle) { mHandle = handle; }
    void* getVi() const { return mVi; }
    void setVi(void* vi) { mVi = vi; }
    void* getDisplay() const { return mDisplay; }
    void setDisplay(void* display) { mDisplay = display; }
    void* getPixelFormat() const { return mPixelFormat; }
    void setPixelFormat(void* format) { mPixelFormat = format; }
    bool getOffscreen() const { return mOffscreen; }
    void setOffscreen(bool offscreen) { mOffscreen = offscreen; }
    void* getBufferConfig() const { return mBufferConfig; }
    void setBufferConfig(void* config) { mBufferConfig = config; }

private:
    void* mHandle;
    void* mVi;
    void* mDisplay;
    void* mPixelFormat;
    bool mOffscreen;
    void* mBufferConfig;
};

#endif
