#ifndef PLUGINS_SENSORCURVES_PLUGIN_NODES_CURVEGPUNODES_H
#define PLUGINS_SENSORCURVES_PLUGIN_NODES_CURVEGPUNODES_H

#include "plugins/sensorcurves/nodebases/Camera2VideoCurveNodeBase.h"
#include "plugins/sensorcurves/nodebases/Camera2VideoCurveV3NodeBase.h"
#include "plugins/sensorcurves/nodebases/GammaCurveV3NodeBase.h"
#include "plugins/sensorcurves/nodebases/QLutNodeBase.h"
#include "plugins/sensorcurves/nodebases/ToneMapCurveNodeBase.h"
#include "plugins/sensorcurves/nodebases/ToneMapCurveV3NodeBase.h"
#include "plugins/sensorcurves/nodebases/VexilNodeBase.h"
#include "plugins/sensorcurves/nodebases/Vexilv3NodeBase.h"
#include "plugins/sensorcurves/plugin/nodes/CurveGpuNodeFrame.h"

// A curve type's GPU node: the frame joined with the type's node base. The table is generated on
// the CPU and uploaded before the pass whenever the base marked it outdated; the camera-to-video
// types index with all 16 bits here.
template <class Base>
class CurveGpuNode : public CurveGpuNodeFrame, public Base
{
public:
    CurveGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu) : CurveGpuNodeFrame(id, gpu, false), Base(id) {}

    MsgReply receiveMsg(const Message& msg) override { return continueMsg(msg, Base::receiveMsg(msg)); }

protected:
    void refreshLut() override
    {
        if (!Base::m_lutChanged)
            return;
        Base::generateLut();
        upload(Base::m_generator.getLut()->getValue(0));
        Base::m_lutChanged = false;
    }
};

class VexilGpuNode : public CurveGpuNode<VexilNodeBase>
{
public:
    VexilGpuNode(ElementIdHashedString id, velora::Gpu& gpu) : CurveGpuNode<VexilNodeBase>(id, gpu) {}
};

class Vexilv3GpuNode : public CurveGpuNode<Vexilv3NodeBase>
{
public:
    Vexilv3GpuNode(ElementIdHashedString id, velora::Gpu& gpu) : CurveGpuNode<Vexilv3NodeBase>(id, gpu) {}
};

class Camera2VideoCurveGpuNode : public CurveGpuNode<Camera2VideoCurveNodeBase>
{
public:
    Camera2VideoCurveGpuNode(ElementIdHashedString id, velora::Gpu& gpu)
        : CurveGpuNode<Camera2VideoCurveNodeBase>(id, gpu)
    {
    }
};

class Camera2VideoCurveV3GpuNode : public CurveGpuNode<Camera2VideoCurveV3NodeBase>
{
public:
    Camera2VideoCurveV3GpuNode(ElementIdHashedString id, velora::Gpu& gpu)
        : CurveGpuNode<Camera2VideoCurveV3NodeBase>(id, gpu)
    {
    }
};

class GammaCurveV3GpuNode : public CurveGpuNode<GammaCurveV3NodeBase>
{
public:
    GammaCurveV3GpuNode(ElementIdHashedString id, velora::Gpu& gpu) : CurveGpuNode<GammaCurveV3NodeBase>(id, gpu) {}
};

class ToneMapCurveGpuNode : public CurveGpuNode<ToneMapCurveNodeBase>
{
public:
    ToneMapCurveGpuNode(ElementIdHashedString id, velora::Gpu& gpu) : CurveGpuNode<ToneMapCurveNodeBase>(id, gpu) {}
};

// Both quantisation types; the lookup coordinate is clamped to 255.0, so codes 65280..65535 read
// entry 65280.
class QLutGpuNode : public CurveGpuNodeFrame, public QLutNodeBase
{
public:
    QLutGpuNode(ElementIdHashedString id, velora::Gpu& gpu, bool is16to12);
    MsgReply receiveMsg(const Message& msg) override;
    int currentDataAccessPolicy() override;

    bool m_lutUploadPending;

protected:
    void refreshLut() override;
};

class ToneMapCurveV3GpuNode : public CurveGpuNode<ToneMapCurveV3NodeBase>
{
public:
    ToneMapCurveV3GpuNode(ElementIdHashedString id, velora::Gpu& gpu);
    // Throws the first error of the node's message channel.
    void displayLut(bool valid) override;
    // A look table file that cannot be read fails the frame in the node's own words.
    void process(NodePortOut* port, RenderState* state) override;

protected:
    void refreshLut() override;
};

#endif
