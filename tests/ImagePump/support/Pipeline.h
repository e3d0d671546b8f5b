#ifndef TESTS_IMAGEPUMP_SUPPORT_PIPELINE_H
#define TESTS_IMAGEPUMP_SUPPORT_PIPELINE_H

// Source -> Transition -> Invert -> Transition -> Sink from the test plug-in, wired the way the
// engine wires meta nodes: the graph connects the active ports, and the other implementation's
// ports are linked to the matching port of each transition.

#include "GpuNodes/MetaNode.h"
#include "GpuNodes/TransitionNode.h"
#include "ImagePump/NodeFactory.h"
#include "IpGraph/Graph.h"
#include "IpGraph/NodePortImg.h"
#include "IpGraph/RenderState.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

struct Pipeline
{
    Pipeline(NodeFactory& factory, velora::Gpu& gpu) : gpu(gpu)
    {
        source.reset(make(factory, "Source", "src"));
        invert.reset(make(factory, "Invert", "inv"));
        sink.reset(make(factory, "Sink", "out"));
        first.reset(new TransitionNode(ElementIdHashedString("Transition", "t1"), gpu, invert.get(), source.get(),
                                       Ravell::Alignment(), allocator));
        second.reset(new TransitionNode(ElementIdHashedString("Transition", "t2"), gpu, sink.get(), invert.get(),
                                        Ravell::Alignment(), allocator));
        link(source.get(), first.get(), invert.get());
        link(invert.get(), second.get(), sink.get());
    }

    MetaNode* make(NodeFactory& factory, const char* type, const char* name)
    {
        MetaNode* node = nullptr;
        ErrorValue e = factory.createMetaNode(type, name, gpu, Ravell::Alignment(), &allocator, node);
        EXPECT_FALSE(e.isError()) << e.getMsg();
        return node;
    }

    void link(MetaNode* from, TransitionNode* transition, MetaNode* to)
    {
        graph.connect(from, "out", transition, "in");
        graph.connect(transition, "out", to, "in");
        for (MetaNode::RenderMode mode : {MetaNode::RenderCpu, MetaNode::RenderGpu})
        {
            if (NodePortOut* out = from->getOutPort("out", mode))
                transition->getInPort("in", mode)->setParentPort(out);
            if (NodePortIn* in = to->getInPort("in", mode))
                in->setParentPort(transition->getOutPort("out", mode));
        }
    }

    // Delivers one message through the graph; false when the node failed it.
    void send(MetaNode* node, const std::string& name, const boost::any& value)
    {
        bool changed = false;
        graph.sendMsg(node->getId(), std::make_pair(name, value), changed);
    }

    Ravell::img<unsigned short> render()
    {
        RenderState state(0, 1);
        graph.process(sink.get(), "out", &state);
        return static_cast<NodePortOutImg*>(sink->getOutPort("out"))->getImg();
    }

    velora::Gpu& gpu;
    Kivo::Memory::StandardMemAllocator allocator;
    Graph graph;
    std::unique_ptr<MetaNode> source, invert, sink;
    std::unique_ptr<TransitionNode> first, second;
};

inline bool samePixels(const Ravell::img<unsigned short>& a, const Ravell::img<unsigned short>& b)
{
    if (a.m_dc != b.m_dc)
        return false;
    for (long p = 0; p < a.m_dc; ++p)
    {
        if (a.m_planes[p].DX() != b.m_planes[p].DX() || a.m_planes[p].DY() != b.m_planes[p].DY())
            return false;
        for (long y = 0; y < a.m_planes[p].DY(); ++y)
            for (long x = 0; x < a.m_planes[p].DX(); ++x)
                if (a.m_planes[p][y][x] != b.m_planes[p][y][x])
                    return false;
    }
    return true;
}

// A detached copy of an image's samples (the port's image is replaced by the next pass).
inline Ravell::img<unsigned short> copyOf(const Ravell::img<unsigned short>& image)
{
    Kivo::Memory::StandardMemAllocator allocator;
    Ravell::img<unsigned short> copy(image.m_dc, image.m_planes[0].DY(), image.m_planes[0].DX(), Ravell::Alignment(),
                                     allocator);
    for (long p = 0; p < image.m_dc; ++p)
        for (long y = 0; y < image.m_planes[p].DY(); ++y)
            for (long x = 0; x < image.m_planes[p].DX(); ++x)
                copy.m_planes[p][y][x] = image.m_planes[p][y][x];
    return copy;
}

#endif
