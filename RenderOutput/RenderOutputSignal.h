#ifndef RENDEROUTPUT_RENDEROUTPUTSIGNAL_H
#define RENDEROUTPUT_RENDEROUTPUTSIGNAL_H

#include <memory>

#include <boost/function.hpp>

#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"

class RenderOutputSet;

// Delivers each frame's results to the subscribers, in the thread that ran the frame. Subscribers
// connect before processing starts and keep nothing that points into the set.
class RenderOutputSignal : public ErrorObject
{
public:
    typedef boost::function<void(const RenderOutputSet&)> Subscriber;

    RenderOutputSignal();
    ~RenderOutputSignal() override;

    void connect(const Subscriber& subscriber);
    // Calls every subscriber in connection order; an ErrorValue a subscriber throws passes on.
    ErrorValue addRenderOutput(const RenderOutputSet& outputs);

private:
    RenderOutputSignal(const RenderOutputSignal&) = delete;
    RenderOutputSignal& operator=(const RenderOutputSignal&) = delete;

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

#endif
