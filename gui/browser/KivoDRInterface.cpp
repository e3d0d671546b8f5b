/*
 * Supplies the parts of the interface that need no image reader: FileSize() is answered through
 * the derived class's FileInfo(), dropping depth and type, and status codes become text prefixes.
 */
#include "gui/browser/KivoDRInterface.h"

ErrorValue KivoDRInterface::FileSize(const char* sequencePath, int frame, int* width, int* height)
{
    int bitDepth = 0;
    Kivo::Beam::ZRImgType type = Kivo::Beam::ZR_UNKNOWN;
    return FileInfo(sequencePath, frame, width, height, &bitDepth, &type);
}

const char* KivoDRInterface::statusText(DiskRecorderStatus status)
{
    switch (status)
    {
        case NoError:
            return "";
        case Error:
            return "error in ";
        case Inaccessible:
            return "inaccessible ";
        case Offline:
            return "offline ";
    }
    return "unknown";
}
