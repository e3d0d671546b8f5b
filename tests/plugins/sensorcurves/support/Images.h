#ifndef TESTS_PLUGINS_SENSORCURVES_SUPPORT_IMAGES_H
#define TESTS_PLUGINS_SENSORCURVES_SUPPORT_IMAGES_H

// Images, a source node and message helpers for the node plug-in tests (curve, look and colour nodes).

#include "IpGraph/Node.h"
#include "IpGraph/NodeImgProcRoot.h"
#include "IpGraph/NodePortImg.h"
#include "OstraIP/OstraImg.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/support/ThrownBy.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace curvetest
{
typedef std::function<unsigned short(long plane, long row, long column)> SampleFunction;

inline Ravell::img<unsigned short> makeImage(long planes, long rows, long columns, const SampleFunction& sample)
{
    Kivo::Memory::StandardMemAllocator allocator;
    Ravell::img<unsigned short> image(planes, rows, columns, Ravell::Alignment(), allocator);
    for (long p = 0; p < planes; ++p)
        for (long y = 0; y < rows; ++y)
            for (long x = 0; x < columns; ++x)
                image.m_planes[p][y][x] = sample(p, y, x);
    return image;
}

// Samples that differ from pixel to pixel and plane to plane, covering the whole 16-bit range.
inline unsigned short scrambled(long plane, long row, long column)
{
    const unsigned long i = static_cast<unsigned long>((row * 1031 + column) * 4 + plane);
    return static_cast<unsigned short>((i * 2654435761u) >> 11);
}

inline Ravell::img<unsigned short> copyOf(const Ravell::img<unsigned short>& image)
{
    return makeImage(image.m_dc, image.m_planes[0].DY(), image.m_planes[0].DX(),
                     [&](long p, long y, long x) { return image.m_planes[p][y][x]; });
}

// "" when equal, else the first difference.
inline std::string difference(const Ravell::img<unsigned short>& a, const Ravell::img<unsigned short>& b,
                              int tolerance = 0)
{
    if (a.m_dc != b.m_dc)
        return "plane counts " + std::to_string(a.m_dc) + " and " + std::to_string(b.m_dc);
    for (long p = 0; p < a.m_dc; ++p)
    {
        if (a.m_planes[p].DX() != b.m_planes[p].DX() || a.m_planes[p].DY() != b.m_planes[p].DY())
            return "sizes of plane " + std::to_string(p);
        for (long y = 0; y < a.m_planes[p].DY(); ++y)
            for (long x = 0; x < a.m_planes[p].DX(); ++x)
            {
                const int d = static_cast<int>(a.m_planes[p][y][x]) - static_cast<int>(b.m_planes[p][y][x]);
                if (d > tolerance || d < -tolerance)
                    return "plane " + std::to_string(p) + " row " + std::to_string(y) + " column " + std::to_string(x) +
                           ": " + std::to_string(a.m_planes[p][y][x]) + " vs " + std::to_string(b.m_planes[p][y][x]);
            }
    }
    return "";
}

// A root node that hands out a fresh copy of its image on every run, so that nodes working in
// place never change what the test keeps.
class ImageSource : public NodeImgProcRoot
{
public:
    ImageSource(const std::string& name, const Ravell::img<unsigned short>& image)
        : NodeImgProcRoot(1, ElementIdHashedString("ImageSource", name), Ravell::Alignment(),
                          Kivo::Memory::StandardMemAllocator()),
          image(copyOf(image))
    {
    }
    void createInputSequence() override {}
    bool inputChanged() override { return false; }
    void process(NodePortOut* port, RenderState* state) override
    {
        Node::process(port, state);
        outPorts[0]->setImg(copyOf(image));
        producedData = outPorts[0]->getImg().m_planes[0][0];
        MetaDataMap map;
        map.add(new MetaDatum("filename", std::string("frame.dpx")));
        outPorts[0]->setMetaData(map);
    }
    Ravell::img<unsigned short> image;
    // The first sample of the last image handed out.
    const unsigned short* producedData = nullptr;
};

inline Node::MsgReply send(Node& node, const std::string& name, const boost::any& value)
{
    return node.receiveMsg(std::make_pair(name, value));
}

inline Ravell::img<unsigned short>& outputOf(Node& node)
{
    return static_cast<NodePortOutImg*>(node.getOutPort("out"))->getImg();
}

using testsupport::thrownBy;
} // namespace curvetest

#endif
