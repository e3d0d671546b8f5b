#ifndef PLUGINS_FRAMEINTAKE_GPUREADERNODE_H
#define PLUGINS_FRAMEINTAKE_GPUREADERNODE_H

#include "plugins/frameintake/NodeGpuProcRootMonadic.h"
#include "plugins/frameintake/ReaderNodeBase.h"

#include <cstddef>
#include <cstdint>

// Reads a camera raw file or a DPX file holding S.two raw data as one block, through the
// FileReadManager of its root sequence, and unpacks the samples straight into a 16-bit texture.
class GpuReaderNode : public NodeGpuProcRootMonadic, public ReaderNodeBase
{
public:
    GpuReaderNode(const ElementIdHashedString& id, velora::Gpu& gpu);
    // Removes the root sequence "sequence" when an input manager is set.
    ~GpuReaderNode() override;

    // Throws ErrorValue.
    void process(NodePortOut* port, RenderState* state) override;
    ErrorValueTyped<MsgReturnType> receiveMsg(const std::pair<std::string, boost::any>& msg) override;
    void createInputSequence() override;
    // Always true.
    bool inputChanged() override;

    // Three 10-bit samples (bits 0-9, 10-19, 20-29) per word.
    static void unpack_line_data(const uint32_t* source, uint16_t* target, size_t count);
    // 18 samples of 12 bits per group of 8 words.
    static void decode_ycbcr(const uint32_t* source, uint16_t* target, size_t groups);
    // Eight 12-bit samples per three words; samples past the last whole group are not written.
    static void unpack12BitTo16BitBayerPattern(const uint16_t* source, uint16_t* target, int width, int height,
                                               int bitsPerSample);
    // S.two DPX layout: left half-rows, then right half-rows, in pairs of rows; 1440 samples per
    // half-row whatever the width (the target must hold rows of at least 2880 samples).
    static void unpackDPXData(const uint16_t* source, uint16_t* target, int width, int height);

    static const int stwoWidth = 2880;
    static const int stwoHeight = 2160;
};

#endif
