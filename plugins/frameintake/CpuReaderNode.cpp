/*
 * Reads an image file or one frame of a sequence and places the image and its metadata on the
 * node's first out port. Messages set the file name and decoding options in the reader base;
 * process() then has readFrame() pass them to the reader, fetch the frame and rebuild the port's
 * metadata. The number of the frame read is kept in lastFrame, which inputChanged() compares with
 * the current one.
 */
#include "plugins/frameintake/CpuReaderNode.h"

#include <memory>

#include "ImageInput/InputManager.h"
#include "SequenceParser/SequenceParser.h"
#include "foundation/MetaData/MetaDatum.h"

#include <exception>

CpuReaderNode::CpuReaderNode(const ElementIdHashedString& id, Ravell::Alignment alignment,
                             const Kivo::Memory::MemAllocator& allocator)
    : NodeImgProcRootMonadic(id, alignment, allocator), ReaderNodeBase(), reader()
{
}

CpuReaderNode::~CpuReaderNode()
{
    if (ReaderNodeBase::inputManager)
        ReaderNodeBase::inputManager->removeRootSequence(getId(), sequenceName);
}

// The reader base sees each message first. A message that changed its state marks the node dirty
// so that it is processed again; one it does not know goes on to the image-processing root.
ErrorValueTyped<Node::MsgReturnType> CpuReaderNode::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    ErrorValueTyped<MsgReturnType> reply = ReaderNodeBase::receiveMsg(getId(), msg);
    if (reply.dirty)
    {
        setDirty();
        return reply;
    }
    if (reply.type == MsgUnknown)
        return NodeImgProcRoot::receiveMsg(msg);
    return reply;
}

void CpuReaderNode::createInputSequence()
{
    internalCreateInputBuffer(getId(), outPorts.at(0)->name(),
                              dynamic_cast<InputManager*>(RootNode::getInputManager()));
}

bool CpuReaderNode::inputChanged()
{
    // Without an input manager the node would read numberInSequence.
    int current = numberInSequence;
    if (ReaderNodeBase::inputManager)
        current = static_cast<int>(ReaderNodeBase::inputManager->getCurrentFrame(getId(), sequenceName));
    logDebug("last frame %d, current frame %d", lastFrame, current);
    return lastFrame != current;
}

void CpuReaderNode::readFrame()
{
    if (imgFileName.empty())
        throw ErrorValue("File name is empty. Please send a msgSetImgFileName first.");
    // The options are handed over before every read, so a value changed by a message takes effect
    // with the next frame although the reader object stays the same.
    reader.setDecodeMethod(static_cast<ImgReader::DECODE_METHOD>(decodeMethod));
    reader.setRawImageData(rawXsize, rawYsize, rawBitDepth, rawHeaderSize, rawNumChannels);
    reader.closeFileHandler();

    InputManager* manager = dynamic_cast<InputManager*>(RootNode::getInputManager());
    // The input manager's frame counts only for nodes of type SequenceInput; the others read
    // numberInSequence.
    int frame = numberInSequence;
    if (getId().type() == "SequenceInput" && manager)
        frame = static_cast<int>(manager->getCurrentFrame(getId(), sequenceName));

    Ravell::img<unsigned short> image =
        reader.readImage(imgFileName, static_cast<ImgReader::READ_METHOD>(readMethod), frame, alignment, *allocator);
    NodePortOutImg* out = outPorts.at(0);
    out->setImg(image);
    if (ReaderNodeBase::inputManager)
        ReaderNodeBase::inputManager->updateRenderProgress(getId(), sequenceName, static_cast<uint32_t>(frame), true,
                                                           true);
    // What the reader found (the camera header of a camera raw file) travels with the image; the
    // port's map is emptied first, so nothing of an earlier file stays behind.
    MetaDataMap* metadata = out->getMetaData();
    // The sequence record the root node attached when it was initialised stays: output sequences
    // name and number their files from it.
    std::unique_ptr<MetaDatum> sequence;
    // Copied before clear(), which would otherwise take the record away with the rest.
    if (metadata->count("ImageMetaData") > 0)
        sequence.reset(new MetaDatum(metadata->get("ImageMetaData")));
    metadata->clear();
    // release() gives the copy to the map, so the unique_ptr does not delete it as well.
    if (sequence)
        metadata->add(sequence.release());
    const MetaDataMap& read = reader.metaDataMap();
    for (const std::string& key : read.allIdentifier())
        metadata->add(new MetaDatum(read.get(key)));
    metadata->add(new MetaDatum("filename", boost::any(SequenceParser::parse(imgFileName, frame, true))));
    // Set last: if anything above throws, lastFrame keeps the number of the last frame read
    // completely.
    lastFrame = frame;
}

void CpuReaderNode::process(NodePortOut* port, RenderState* state)
{
    try
    {
        Node::process(port, state);
        readFrame();
    }
    catch (const ErrorValue& e)
    {
        logError("process failed: %s", e.getMsg().c_str());
        // The caught error is const, so a copy takes the added node text.
        ErrorValue error(e);
        throw error.propagate("Processing failed in node %s", getId().asText().c_str());
    }
    catch (const std::exception& e)
    {
        logError("process failed: std exception : %s.", e.what());
        // The text goes in as an argument, not as the format, so a percent sign in it is not taken
        // for a placeholder.
        ErrorValue error("%s", e.what());
        throw error.propagate("Processing failed in node %s.", getId().asText().c_str());
    }
}
