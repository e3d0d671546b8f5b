#include "RenderOutput/RenderOutputSignal.h"

#include <boost/signals2/signal.hpp>

#include "RenderOutput/RenderOutputSet.h"

struct RenderOutputSignal::Impl
{
    boost::signals2::signal<void(const RenderOutputSet&)> signal;
};

RenderOutputSignal::RenderOutputSignal() : ErrorObject(0, "RenderOutput"), m_impl(new Impl) {}

RenderOutputSignal::~RenderOutputSignal() {}

void RenderOutputSignal::connect(const Subscriber& subscriber)
{
    m_impl->signal.connect(subscriber);
}

ErrorValue RenderOutputSignal::addRenderOutput(const RenderOutputSet& outputs)
{
    m_impl->signal(outputs);
    return ErrorValue();
}
